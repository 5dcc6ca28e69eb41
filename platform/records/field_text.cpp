/*
 * Cuts a field out of a line by 1-based, inclusive positions; positions out of order, or a start
 * past the line's end, give an empty result.
 */
#include "platform/records/field_text.h"

#include <algorithm>

namespace quira::records {

QStringView slice(const QString &line, int from, int to)
{
    const qsizetype start = from - 1;
    if (from < 1 || start >= line.size() || to < from)
        return {};
    return QStringView(line).mid(start, std::min<qsizetype>(to - from + 1, line.size() - start));
}

FieldText slice(const rtl::TextLine &line, int from, int to)
{
    FieldText field;
    const qsizetype start = from - 1;
    if (from < 1 || start >= line.size() || to < from)
        return field;
    // Positions 8 to 12 of a 10-character line: start 7, min(5, 3) = 3 characters.
    const qsizetype n = std::min<qsizetype>(to - from + 1, line.size() - start);
    if (const QStringView text = line.chars(); !text.isNull()) {
        // Only a view, so the line's characters must outlive the field.
        field.m_view = text.mid(start, n);
    } else if (n <= FieldText::kOwnRoom) {
        field.m_ownSize = line.copy(start, n, field.m_own);
    } else {
        field.m_long = line.mid(start, n);
    }
    return field;
}

} // namespace quira::records
