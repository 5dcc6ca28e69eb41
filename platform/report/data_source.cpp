/*
 * Reads the current row by field name, ignoring case; past the end, or for an unknown name or
 * missing value, the result is an invalid QVariant.
 */
#include "platform/report/data_source.h"

namespace report {

QVariant MemoryDataSource::value(const QString &name) const
{
    if (eof())
        return QVariant();
    qsizetype column = -1;
    for (qsizetype i = 0; i < m_fields.size() && column < 0; ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            column = i;
    const QVariantList &row = m_rows[m_pos];
    if (column < 0 || column >= row.size())
        return QVariant();
    return row[column];
}

} // namespace report
