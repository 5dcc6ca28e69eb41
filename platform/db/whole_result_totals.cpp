#include "platform/db/whole_result_totals.h"

#include "platform/db/record_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace db::detail {

bool WholeResultTotals::start(const std::vector<Translation::WholeResultColumn> &wanted, int columns)
{
    m_totals.clear();
    m_slots.clear();
    for (const Translation::WholeResultColumn &w : wanted) {
        const int column = w.fromEnd ? columns - 1 - w.position : w.position;
        if (column < 0 || column >= columns)
            return false;
        m_totals.push_back({w.kind, column});
        m_slots.push_back(column);
    }
    std::sort(m_slots.begin(), m_slots.end());
    return true;
}

// Each term as the engine's count and sum take it: a sum reads its term as a number the
// way the engine does (a text that reads as one, else its leading digits), keeps whole
// numbers exact until a float comes in, and reports an overflow of the exact sum.
bool WholeResultTotals::add(sqlite3_stmt *stmt)
{
    for (Total &t : m_totals) {
        if (t.kind == Translation::WholeResultColumn::CountRows) {
            ++t.count;
            continue;
        }
        sqlite3_value *term = sqlite3_column_value(stmt, t.column);
        if (t.kind == Translation::WholeResultColumn::CountValues) {
            t.count += sqlite3_value_type(term) != SQLITE_NULL;
            continue;
        }
        const int type = sqlite3_value_numeric_type(term);
        if (type == SQLITE_NULL)
            continue;
        ++t.count;
        if (type == SQLITE_INTEGER) {
            const qint64 v = sqlite3_value_int64(term);
            t.real += double(v);
            if (!t.approximate && __builtin_add_overflow(t.integer, v, &t.integer))
                return false;
        } else {
            t.real += sqlite3_value_double(term);
            t.approximate = true;
        }
    }
    return true;
}

QVariant WholeResultTotals::Total::value() const
{
    if (kind != Translation::WholeResultColumn::Sum)
        return QVariant(count);
    if (count == 0)
        return QVariant();
    return approximate ? QVariant(real) : QVariant(integer);
}

void WholeResultTotals::giveTo(RecordStore &store) const
{
    for (const Total &t : m_totals) {
        const QVariant value = t.value();
        for (const std::unique_ptr<Record> &record : store.rows)
            FillSlot(*record, t.column, value);
    }
}

} // namespace db::detail
