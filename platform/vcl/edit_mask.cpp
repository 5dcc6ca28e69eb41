/*
 * Parses an edit mask into a list of places, each a literal or a kind of character, and uses it to
 * check, show and store values. filling() strips literals and spaces from a text and matches the
 * rest against the places in one pass from left to right. laidOut() puts the literals back between
 * the characters, and shown() and stored() join the two steps. The constructor sets the places,
 * and the other methods just read them.
 */
#include "platform/vcl/edit_mask.h"

#include <QStringList>

namespace vcl {

namespace {

struct Letter {
    char16_t letter;
    int kind;  // as EditMask::Kind
    bool required;
};

} // namespace

EditMask::EditMask(const QString &mask)
{
    const QStringList sections = mask.split(u';');
    m_pattern = sections.value(0);
    m_keepsLiterals = sections.size() < 2 || sections.at(1).trimmed() != QLatin1String("0");
    static const Letter kLetters[] = {
        {u'0', int(Kind::Digit), true},          {u'9', int(Kind::Digit), false},
        {u'#', int(Kind::DigitOrSign), false},   {u'L', int(Kind::Letter), true},
        {u'l', int(Kind::Letter), false},        {u'A', int(Kind::LetterOrDigit), true},
        {u'a', int(Kind::LetterOrDigit), false}, {u'C', int(Kind::Any), true},
        {u'c', int(Kind::Any), false},
    };
    for (int i = 0; i < m_pattern.size(); ++i) {
        const QChar c = m_pattern.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        // A backslash at the very end has no character to escape and falls through to become a
        // literal itself.
        if (c == u'\\' && i + 1 < m_pattern.size()) {
            m_places.push_back({Kind::Literal, false, m_pattern.at(++i)});
            continue;
        }
        Place place{Kind::Literal, false, c};
        for (const Letter &l : kLetters)
            if (c == QChar(l.letter))
                place = {Kind(l.kind), l.required, QChar()};
        m_places.push_back(place);
    }
}

bool EditMask::fits(Kind kind, QChar c)
{
    switch (kind) {
    case Kind::Digit: return c.isDigit();
    case Kind::DigitOrSign: return c.isDigit() || c == u'+' || c == u'-';
    case Kind::Letter: return c.isLetter();
    case Kind::LetterOrDigit: return c.isLetterOrNumber();
    case Kind::Any: return !c.isNull();
    case Kind::Literal: break;
    }
    return false;
}

bool EditMask::isLiteral(QChar c) const
{
    for (const Place &p : m_places)
        if (p.kind == Kind::Literal && p.literal == c)
            return true;
    return false;
}

bool EditMask::takes(QChar c) const
{
    if (isLiteral(c))
        return true;
    for (const Place &p : m_places)
        if (p.kind != Kind::Literal && fits(p.kind, c))
            return true;
    return false;
}

std::optional<QString> EditMask::filling(const QString &typed) const
{
    QString chars;
    for (const QChar c : typed)
        if (!isLiteral(c) && c != u' ')
            chars += c;
    qsizetype next = 0;
    for (const Place &p : m_places) {
        if (p.kind == Kind::Literal)
            continue;
        // A place that does not fit is passed over if optional, and the same character is tried on
        // the next one. With "09", "5" fills the first place and leaves the second empty.
        if (next < chars.size() && fits(p.kind, chars.at(next)))
            ++next;
        else if (p.required)
            return std::nullopt;
    }
    // Characters left over mean the text is too long or does not fit: "123" in "99" leaves the 3.
    if (next < chars.size())
        return std::nullopt;
    return chars;
}

QString EditMask::laidOut(const QString &filling) const
{
    QString out;
    qsizetype next = 0;
    for (const Place &p : m_places) {
        // Stops once the characters run out, so no literal trails a partial value: in "99/99",
        // "12" stays "12" and "123" becomes "12/3".
        if (next >= filling.size())
            break;
        if (p.kind == Kind::Literal)
            out += p.literal;
        else if (fits(p.kind, filling.at(next)))
            out += filling.at(next++);
    }
    return out;
}

QString EditMask::shown(const QString &value) const
{
    if (value.isEmpty())
        return value;
    const auto f = filling(value);
    return f ? laidOut(*f) : value;
}

std::optional<QString> EditMask::stored(const QString &typed) const
{
    // Blank text stores an empty value even when the mask has required places, so a field can be
    // cleared.
    if (typed.trimmed().isEmpty())
        return QString();
    const auto f = filling(typed);
    if (!f)
        return std::nullopt;
    return m_keepsLiterals ? laidOut(*f) : *f;
}

QString EditMask::refusal(const QString &typed) const
{
    int digits = 0, required = 0;
    bool onlyDigits = true;
    for (const Place &p : m_places) {
        onlyDigits = onlyDigits && p.kind == Kind::Digit;
        digits += p.kind == Kind::Digit;
        required += p.required;
    }
    if (onlyDigits) {
        // The mask "0099" has 4 digits of which 2 are required, so the text says "até 4"; "0000"
        // says plain "4".
        const QString count = required == digits ? QString::number(digits) : QStringLiteral("até %1").arg(digits);
        return QStringLiteral("'%1' não é um valor válido: informe %2 dígitos, sem letras nem sinais").arg(typed, count);
    }
    return QStringLiteral("'%1' não é um valor válido para o formato %2").arg(typed, m_pattern);
}

} // namespace vcl
