/*
 * Cleans up text: folds accented letters to plain ASCII, extracts digits and checks Brazilian
 * state codes. The folding looks each character up directly and decomposes the text only when it
 * meets letters beyond Latin-1.
 */
#include "platform/pixkit/text_utils.h"

#include <array>

namespace pixkit {

namespace {

// Base letter of U+00C0..U+00FF; 0 where the character has none worth keeping.
constexpr const char kLatin1Fold[65] =
    "AAAAAAACEEEEIIII"  // C0-CF (Æ kept as A)
    "DNOOOOO\0OUUUUY\0s" // D0-DF (× and Þ dropped)
    "aaaaaaaceeeeiiii"  // E0-EF
    "dnooooo\0ouuuuy\0y"; // F0-FF

// Returns 0 for a character to be dropped, which includes control characters such as line breaks.
char foldChar(char16_t ch)
{
    if (ch >= 0x20 && ch < 0x7F)
        return char(ch);
    if (ch >= 0xC0 && ch <= 0xFF)
        return kLatin1Fold[ch - 0xC0];
    return 0;
}

} // namespace

std::string foldAccentsToAscii(const QString &text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    bool needsNormalizing = false;
    for (QChar qc : text) {
        char16_t ch = qc.unicode();
        if (ch > 0xFF && ch < 0xD800) {
            // Gives up the partial result and redoes the whole text. Surrogates do not trigger
            // this; they are just dropped.
            needsNormalizing = true;
            break;
        }
        if (char c = foldChar(ch))
            out.push_back(c);
    }
    if (!needsNormalizing)
        return out;
    // Letters outside Latin-1 (Ő, Ș...): decompose and keep the base letters.
    out.clear();
    // "Ő" becomes O plus a combining mark, and foldChar drops the mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (QChar qc : decomposed) {
        if (char c = foldChar(qc.unicode()))
            out.push_back(c);
    }
    return out;
}

QString foldAccents(const QString &text)
{
    return QString::fromLatin1(foldAccentsToAscii(text));
}

// Keeps ASCII digits only: "123.456-78" gives "12345678".
QString onlyDigits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch >= '0' && ch <= '9')
            out.append(ch);
    return out;
}

// Empty text means valid; otherwise the result is the error message. " sp " passes, while "xx"
// gives "UF inválida: xx".
QString validarUF(const QString &uf)
{
    static const std::array<const char *, 27> units = {
        "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
        "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    const QString code = uf.trimmed().toUpper();
    for (const char *unit : units)
        if (code == QLatin1String(unit))
            return {};
    return QStringLiteral("UF inválida: %1").arg(uf.trimmed());
}

} // namespace pixkit
