#pragma once
// A field's edit mask as the screens write it: "99.999.999/9999-99;0;_" — the pattern,
// then whether its literal characters are kept in the value ("0" keeps none, the
// default keeps them) and the blank character. In the pattern 0 is a digit that must be
// there and 9 one that may, L and l a letter, A and a a letter or digit, C and c any
// character, # a digit or sign that may be there; \ makes the next character literal;
// ! > < change nothing here; every other character is a literal shown as it stands.

#include <QString>
#include <optional>
#include <vector>

namespace vcl {

class EditMask {
public:
    explicit EditMask(const QString &mask);
    bool isEmpty() const { return m_places.empty(); }

    // The value shown in the mask ("11222333000181" → "11.222.333/0001-81"); a value the
    // mask cannot hold is shown as it stands.
    QString shown(const QString &value) const;
    // What typed text stores in the field; nothing when it does not fit the mask.
    std::optional<QString> stored(const QString &typed) const;
    // Whether a typed character can ever have a place in the mask.
    bool takes(QChar c) const;
    // The refusal of typed text that does not fit, in the clerk's words.
    QString refusal(const QString &typed) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    struct Place {
        Kind kind;
        bool required;
        QChar literal;
    };
    static bool fits(Kind kind, QChar c);
    // The typed characters that fill places (the literals left out), in order, when
    // they fit the places.
    std::optional<QString> filling(const QString &typed) const;
    QString laidOut(const QString &filling) const;
    bool isLiteral(QChar c) const;

    QString m_pattern;
    std::vector<Place> m_places;
    bool m_keepsLiterals = true;
};

} // namespace vcl
