/*
 * Turns text into printer bytes, one for each QChar, as ASCII or PC 850. For PC 850 the selecting
 * sequence goes first, then each character is looked up in kPc850 and falls back to the ASCII path
 * when absent. That path tries transliterate, then plainSign, which ends in a question mark, so
 * nothing is dropped.
 */
#include "platform/textprinter/code_page.h"

#include "platform/textprinter/text_document.h"

#include <array>

namespace textprinter {

namespace {

// PC 850 (IBM's Multilingual Latin 1): the character of each byte from 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kPc850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// ESC ( t 3 0 1 3 0: table 1 is PC 850; ESC t 1: print through table 1.
constexpr char kSelectPc850[] = {0x1B, '(', 't', 3, 0, 1, 3, 0, 0x1B, 't', 1};

// Signs that have a plain one of the same meaning; the letters go through transliterate.
char plainSign(char16_t c)
{
    // Some of these, such as 0x00B0, stand in kPc850 and so get here only for ASCII output.
    switch (c) {
    case 0x00A0: return ' ';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: return '-';
    case 0x2018: case 0x2019: case 0x00B4: return '\'';
    case 0x201C: case 0x201D: case 0x00AB: case 0x00BB: return '"';
    case 0x00B0: return 'o';
    default: return '?';
    }
}

char asciiOf(QChar c)
{
    if (c.unicode() < 0x80)
        return char(c.unicode());
    // Only the first folded character is kept, so a letter that folds to two still takes one byte.
    const QChar folded = transliterate(QString(c)).at(0);
    return folded.unicode() < 0x80 ? char(folded.unicode()) : plainSign(c.unicode());
}

char pc850Of(QChar c)
{
    if (c.unicode() < 0x80)
        return char(c.unicode());
    // The byte is the index plus 0x80: 0x00E9 stands at index 2 and becomes 0x82.
    for (size_t i = 0; i < kPc850.size(); ++i)
        if (kPc850[i] == c.unicode())
            return char(0x80 + i);
    return asciiOf(c);
}

} // namespace

// Case is ignored, but another spelling such as "cp850" gives nullopt, which the caller must
// handle.
std::optional<CodePage> codePageNamed(const QString &name)
{
    if (name.compare(QLatin1String("ascii"), Qt::CaseInsensitive) == 0)
        return CodePage::Ascii;
    if (name.compare(QLatin1String("pc850"), Qt::CaseInsensitive) == 0)
        return CodePage::Pc850;
    return std::nullopt;
}

// Gives the spelling that codePageNamed reads back.
QString codePageName(CodePage page)
{
    return page == CodePage::Pc850 ? QStringLiteral("pc850") : QStringLiteral("ascii");
}

QByteArray printerBytes(const QString &text, CodePage page)
{
    QByteArray out;
    out.reserve(text.size() + qsizetype(sizeof kSelectPc850));
    // The length is passed because the sequence holds zero bytes; taken as a C string it would end
    // after four.
    if (page == CodePage::Pc850)
        out.append(kSelectPc850, qsizetype(sizeof kSelectPc850));
    for (const QChar c : text)
        out += page == CodePage::Pc850 ? pc850Of(c) : asciiOf(c);
    return out;
}

} // namespace textprinter
