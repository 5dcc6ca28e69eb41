/*
 * Turns values into the plain text that fixed-width records are made of: padded and folded text,
 * numbers, cents, dates, times and the digits of a slip's bar code. Several values have both a
 * function that appends to the caller's text and one that returns a new text, and each pair must
 * give the same characters. Padding does not cut, so a caller with a fixed column has to limit the
 * length itself. Invalid dates become zeros, which keeps the width.
 */
#include "src/remittance/fields.h"

#include <QTime>

#include <algorithm>

namespace quira::remittance {

// 42 in five places gives 00042. A sign gets no special care: -5 in four places gives 00-5.
QString CompletaZeros(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

QString CompletaEspacos(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

namespace {

// The folding of every character below U+0200, taken once from the shared routine, which
// maps one character to one character.
struct FoldTable {
    // Indexed by the character's code, so a reader must check that it is below 0x200 first.
    char16_t map[0x200];
    FoldTable()
    {
        QString all(0x200, Qt::Uninitialized);
        for (int i = 0; i < 0x200; ++i)
            all[i] = QChar(char16_t(i));
        // One call folds all 512 characters. The entry for i is read back at place i, which holds
        // only while the routine neither adds nor drops characters.
        const QString folded = TiraAcentos(all);
        for (int i = 0; i < 0x200; ++i)
            map[i] = folded.at(i).unicode();
    }
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

bool asciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }

} // namespace

QString foldText(QString text)
{
    const FoldTable &table = foldTable();
    // Most texts hold nothing the folding changes: they are only read, and kept whole.
    const QChar *d = std::as_const(text).constData();
    // Finds the first character the folding changes. One at or above 0x200 is outside the table,
    // so the whole text goes to the shared routine instead.
    qsizetype first = 0;
    for (; first < text.size(); ++first) {
        const char16_t c = d[first].unicode();
        if (c >= 0x200)
            return TiraAcentos(text);
        if (table.map[c] != c)
            break;
    }
    if (first == text.size())
        return text;
    // The rest is checked before anything is written, because the last loop indexes the table
    // without a test.
    for (qsizetype i = first + 1; i < text.size(); ++i)
        if (d[i].unicode() >= 0x200)
            return TiraAcentos(text);
    // data() may copy a shared text, so it is called only when there is something to change, and d
    // must not be used after it.
    QChar *to = text.data();
    for (qsizetype i = first; i < text.size(); ++i)
        to[i] = QChar(table.map[to[i].unicode()]);
    return text;
}

QString upperText(QString text)
{
    qsizetype firstLower = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Beyond ASCII the upper case can need more than one character, so Qt does the whole text.
        if (c >= 0x80)
            return std::move(text).toUpper();
        if (firstLower < 0 && c >= u'a' && c <= u'z')
            firstLower = i;
    }
    if (firstLower < 0)
        return text;
    for (qsizetype i = firstLower; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            text[i] = QChar(char16_t(c - u'a' + u'A'));
    }
    return text;
}

QString foldedUpperText(QString text)
{
    // Names and addresses are mostly plain ASCII the folding keeps: one reading finds
    // that, and only their lower-case letters are written.
    const FoldTable &table = foldTable();
    const QChar *d = std::as_const(text).constData();
    qsizetype firstLower = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = d[i].unicode();
        // Folds first and then upper-cases, as the two functions would one after the other. The
        // short way below is only for ASCII that the folding leaves alone.
        if (c >= 0x80 || table.map[c] != c)
            return upperText(foldText(std::move(text)));
        if (firstLower < 0 && asciiLower(c))
            firstLower = i;
    }
    if (firstLower < 0)
        return text;
    QChar *to = text.data();
    for (qsizetype i = firstLower; i < text.size(); ++i)
        if (asciiLower(to[i].unicode()))
            to[i] = QChar(char16_t(to[i].unicode() - u'a' + u'A'));
    return text;
}

QString SomenteLetrasNumeros(const QString &text)
{
    // Only ASCII letters and digits stay: 12.3-A gives 123A, and an accented letter is dropped.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (asciiLetterOrDigit(ch))
            out += ch;
    return out;
}

QString titleDigits(const QString &numeroTitulo)
{
    // The cut to ten comes before the marks go, so the result can be shorter: 12345/01-A2 is cut
    // to 12345/01-A and gives 1234501A. Letters stay, and only the first hyphen and the first
    // slash are removed.
    QString number = numeroTitulo.left(10);
    for (QChar mark : {QLatin1Char('-'), QLatin1Char('/')}) {
        const qsizetype at = number.indexOf(mark);
        if (at >= 0)
            number.remove(at, 1);
    }
    return number;
}

namespace {

// Subtracts as unsigned because the lowest qint64 has no positive counterpart and negating it
// would overflow.
quint64 magnitude(qint64 value) { return value < 0 ? 0 - quint64(value) : quint64(value); }

} // namespace

int numberLength(qint64 value)
{
    // The sign counts as a place: -45 starts at 2 and one division makes it 3.
    int length = value < 0 ? 2 : 1;
    for (quint64 rest = magnitude(value); rest >= 10; rest /= 10)
        ++length;
    return length;
}

void appendNumber(QString &out, qint64 value)
{
    // Written in place from the last digit: numbers are written for every field of
    // every item.
    const int length = numberLength(value);
    // The old end is noted before the resize, and the pointer is taken after it because growing
    // may move the text. The length must be exact, since the digits are filled in backwards from
    // it.
    const qsizetype at = out.size();
    out.resize(at + length);
    QChar *digit = out.data() + at + length;
    quint64 rest = magnitude(value);
    // Runs at least once, so that zero is written as 0.
    do {
        *--digit = QChar(char16_t(u'0' + rest % 10));
        rest /= 10;
    } while (rest);
    if (value < 0)
        *--digit = QChar(u'-');
}

void appendCents(QString &out, rtl::Currency value)
{
    // A half cent rounds away from zero: 12.345 gives 1235. No zeros are put in front, so the
    // caller pads.
    appendNumber(out, value.cents(rtl::Rounding::HalfAwayFromZero));
}

QString centsText(rtl::Currency value)
{
    QString text;
    appendCents(text, value);
    return text;
}

QString revenuePercent(rtl::Currency amount, rtl::Currency revenue, int width)
{
    // The percentage has two decimals and no point: 250.00 of 10000.00 gives 250, that is 2.50%,
    // and in seven places 0000250. The product is taken in 128 bits so that a large amount does
    // not overflow, and a tie goes to the even digit.
    const int64_t percent =
        rtl::divideRounded(__int128(amount.raw()) * 10000, revenue.raw(), rtl::Rounding::HalfEven);
    return CompletaZeros(QString::number(percent), width);
}

namespace {

// Day, month and year as eight digits in the order given; dates are written for every
// item, so without the general formatter.
void appendEightDigits(QString &text, int first, int firstWidth, int second, int third, int thirdWidth)
{
    // The two widths must add up to 6, as the middle part takes 2. For 5 March 2024, day first
    // with widths 2 and 4 gives 05032024, and year first with 4 and 2 gives 20240305.
    char out[8];
    auto put = [&out](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[at + i] = char('0' + value % 10);
    };
    put(0, first, firstWidth);
    put(firstWidth, second, 2);
    put(firstWidth + 2, third, thirdWidth);
    text.append(QLatin1StringView(out, 8));
}

// Three two-digit parts, as six digits.
void appendSixDigits(QString &text, int first, int second, int third)
{
    // Each part gives its last two digits, so 5 becomes 05.
    const char out[6] = {char('0' + first / 10 % 10),  char('0' + first % 10), char('0' + second / 10 % 10),
                         char('0' + second % 10), char('0' + third / 10 % 10), char('0' + third % 10)};
    text.append(QLatin1StringView(out, 6));
}

QString eightDigits(int first, int firstWidth, int second, int third, int thirdWidth)
{
    QString text;
    appendEightDigits(text, first, firstWidth, second, third, thirdWidth);
    return text;
}

// Decides who writes the date: these years fit the eight-character buffer, and the others go to
// Qt's formatter, which may give more characters.
bool fourDigitYear(int year) { return year >= 1000 && year <= 9999; }

// Year, month and day taken apart once (each of QDate's own parts takes the whole date
// apart again).
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    // An invalid date gives zeros for all three parts, so this may be built before the date is
    // tested.
    explicit DateParts(const QDate &date) { date.getDate(&year, &month, &day); }
};

} // namespace

void appendDDMMYYYY(QString &out, const QDate &date)
{
    if (!date.isValid()) {
        out.append(QLatin1StringView("00000000"));
        return;
    }
    const DateParts parts(date);
    if (!fourDigitYear(parts.year))
        out.append(date.toString(QStringLiteral("ddMMyyyy")));
    else
        appendEightDigits(out, parts.day, 2, parts.month, parts.year, 4);
}

int lengthDDMMYYYY(const QDate &date)
{
    // Must follow the same cases as appendDDMMYYYY, or the length told would differ from the text
    // written.
    if (!date.isValid() || fourDigitYear(date.year()))
        return 8;
    return int(date.toString(QStringLiteral("ddMMyyyy")).size());
}

QString dateDDMMYYYY(const QDate &date)
{
    QString text;
    appendDDMMYYYY(text, date);
    return text;
}

QString dateYYYYMMDD(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("00000000");
    const DateParts parts(date);
    if (!fourDigitYear(parts.year))
        return date.toString(QStringLiteral("yyyyMMdd"));
    return eightDigits(parts.year, 4, parts.month, parts.day, 2);
}

QString timeHHMMSS(const QTime &time)
{
    QString text;
    appendTimeDigits(text, time, true);
    return text;
}

void appendYYYYMMDD(QString &out, const QDate &date)
{
    const DateParts parts(date);
    // The odd cases are left to dateYYYYMMDD, which writes zeros or uses Qt's formatter and does
    // not call back here.
    if (date.isValid() && fourDigitYear(parts.year))
        appendEightDigits(out, parts.year, 4, parts.month, parts.day, 2);
    else
        out.append(dateYYYYMMDD(date));
}

void appendDDMMYY(QString &out, const QDate &date)
{
    const DateParts parts(date);
    if (date.isValid() && fourDigitYear(parts.year))
        appendSixDigits(out, parts.day, parts.month, parts.year % 100);
    else
        out.append(dateDDMMYY(date));
}

void appendYYMMDD(QString &out, const QDate &date)
{
    const DateParts parts(date);
    if (date.isValid() && fourDigitYear(parts.year))
        appendSixDigits(out, parts.year % 100, parts.month, parts.day);
    else
        out.append(dateYYMMDD(date));
}

QString dateDDMMYY(const QDate &date)
{
    // Drops the century from the middle: 05032024 gives 050324.
    return date.isValid() ? dateDDMMYYYY(date).remove(4, 2) : QStringLiteral("000000");
}

QString dateYYMMDD(const QDate &date)
{
    // Here the century leads, so 20240305 gives 240305.
    return date.isValid() ? dateYYYYMMDD(date).mid(2) : QStringLiteral("000000");
}

QString dueFactor(const QDate &date)
{
    static const QDate base(1997, 10, 7);
    static const QDate restart(2025, 2, 22);
    if (!date.isValid())
        return QStringLiteral("0000");
    // Counts days from the base. The four digits run out at 9999 on 21 February 2025, so the next
    // day starts again at 1000: 1 March 2025 is seven days later and gives 1007. The remainder by
    // 9000 keeps later dates within 1000-9999. A date before the base gives 0000.
    qint64 factor = base.daysTo(date);
    if (date >= restart)
        factor = 1000 + restart.daysTo(date) % 9000;
    if (factor < 0)
        return QStringLiteral("0000");
    return CompletaZeros(QString::number(factor), 4);
}

BarCodeParts splitBarCode(const QString &code)
{
    const QString c = SomenteNumeros(code);
    if (c.size() != 44)
        return {};
    // The cuts are bank 3, currency 1, check digit 1, due factor 4, amount 10 and free field 25,
    // 44 in all. Their order must match the members of BarCodeParts.
    return {c.mid(0, 3), c.mid(3, 1), c.mid(4, 1), c.mid(5, 4), c.mid(9, 10), c.mid(19, 25)};
}

QString barCodeFromTypedLine(const QString &typedLine)
{
    const QString l = SomenteNumeros(typedLine);
    if (l.size() != 47)
        return {};
    // Typed line: AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10)
        + l.mid(21, 10);
}

void appendTimeDigits(QString &out, const QTime &time, bool seconds)
{
    // An invalid time adds nothing, unlike an invalid date, so a fixed column needs its own
    // filling.
    if (!time.isValid())
        return;
    char digits[6];
    const int parts[] = {time.hour(), time.minute(), time.second()};
    for (int i = 0; i < 3; ++i) {
        digits[2 * i] = char('0' + parts[i] / 10);
        digits[2 * i + 1] = char('0' + parts[i] % 10);
    }
    // All six digits are always made; without seconds only the first four are appended.
    out.append(QLatin1StringView(digits, seconds ? 6 : 4));
}

} // namespace quira::remittance
