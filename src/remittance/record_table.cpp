/*
 * Fits values to the fixed width of a record's fields, and refuses a table whose fields do not
 * cover the record exactly. checkField and writeFitted share fitInPlace, so an item's check and
 * the writing of its record measure and cut a value alike; only writeFitted then pads it. Both
 * alter the caller's text, often the one columnScratch lends. RecordTable's constructor calls
 * verifyLayout, so a table that exists has spans that stay inside its record.
 */
#include "src/remittance/record_table.h"

#include "src/remittance/fields.h"

#include <algorithm>
#include <stdexcept>

namespace quira::remittance {

namespace {

// The transforms, then the cut to the width, where the value stands.
void fitInPlace(QString &value, int width, Fill fill, unsigned transforms, const QString &name, int start,
                Overflows *overflows)
{
    if (transforms & Trim)
        value = std::move(value).trimmed();
    // The digits (SomenteNumeros) and the letters and digits (SomenteLetrasNumeros) kept
    // where they stand, so that the text keeps its storage.
    if (transforms & Digits)
        value.removeIf([](QChar ch) { return !asciiDigit(ch); });
    if (transforms & LettersDigits)
        value.removeIf([](QChar ch) { return !asciiLetterOrDigit(ch); });
    if ((transforms & Fold) && (transforms & Upper))
        value = foldedUpperText(std::move(value));
    else if (transforms & Fold)
        value = foldText(std::move(value));
    else if (transforms & Upper)
        value = upperText(std::move(value));
    // Runs before the overflow test, so a field with Cut loses its tail unreported: at width 5,
    // "ABCDEFG" becomes "ABCDE".
    if ((transforms & Cut) && value.size() > width)
        value.truncate(width);
    if (value.size() > width) {
        // Noted before the cut, while the full length is known: "123456" at width 4 is noted as 6,
        // then leaves "3456" under Fill::Zeros and "1234" otherwise.
        if (overflows)
            overflows->push_back({name, start, width, int(value.size())});
        // The numeric fill keeps the low-order digits; text keeps its start.
        if (fill == Fill::Zeros)
            value.remove(0, value.size() - width);
        else
            value.truncate(width);
    }
}

} // namespace

void checkField(QString &value, int width, Fill fill, unsigned transforms, const QString &name, int start,
                Overflows &overflows)
{
    fitInPlace(value, width, fill, transforms, name, start, &overflows);
}

QString &columnScratch()
{
    // The next column field read on this thread overwrites this text, so a value needed longer
    // must be held in its own QString, as writePart does.
    thread_local QString scratch;
    return scratch;
}

void writeFitted(QChar *to, QString &value, int width, Fill fill, unsigned transforms, const QString &name,
                 int start, Overflows *overflows)
{
    fitInPlace(value, width, fill, transforms, name, start, overflows);
    // Every field of every record comes through here.
    const qsizetype pad = width - value.size();
    // The pad is never negative, the value being already cut to the width. At width 6, "123" gives
    // "000123" or "123" and three blanks; an empty value fills the whole span.
    if (fill == Fill::Zeros) {
        std::fill_n(to, pad, QChar(u'0'));
        std::copy_n(value.constData(), value.size(), to + pad);
    } else {
        std::copy_n(value.constData(), value.size(), to);
        std::fill_n(to + value.size(), pad, QChar(u' '));
    }
}

void verifyLayout(const QString &table, const std::vector<std::pair<int, int>> &spans,
                  const std::vector<QString> &constants, int recordLength)
{
    // Positions count from 1. Spans (1,3) and (4,5) move this to 4, then 9, which fits a record of
    // 8; a second start of 3 overlaps and one of 5 leaves a gap, and both throw.
    int next = 1;
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto [start, width] = spans[i];
        if (start != next || width <= 0)
            throw std::logic_error(QStringLiteral("%1: campo em %2 (largura %3), esperado em %4")
                                       .arg(table).arg(start).arg(width).arg(next)
                                       .toStdString());
        // RecordTable passes one text per span, empty unless a constant's length differs from its
        // width.
        if (!constants[i].isEmpty())
            throw std::logic_error(QStringLiteral("%1: constante fora da largura %2")
                                       .arg(table, constants[i]).toStdString());
        next = start + width;
    }
    if (next != recordLength + 1)
        throw std::logic_error(QStringLiteral("%1: registro de %2 posições, esperado %3")
                                   .arg(table).arg(next - 1).arg(recordLength).toStdString());
}

} // namespace quira::remittance
