#pragma once
// The totals of a query's whole-result aggregates (Translation::wholeResultColumns),
// added up row by row as the rows are fetched, as the engine's own count and sum add
// them up, and given to every row once the last is in. Internal to platform/db.

#include "platform/db/dialect.h"

#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace db::detail {

struct RecordStore;

class WholeResultTotals {
public:
    // Starts the totals of `wanted` over a statement of `columns` result columns; false
    // when one of them falls outside those columns.
    bool start(const std::vector<Translation::WholeResultColumn> &wanted, int columns);
    bool empty() const { return m_totals.empty(); }
    // The columns that hold a total, in their order: a record keeps a slot for each.
    const std::vector<int> &slotColumns() const { return m_slots; }
    // Adds in the terms of the row `stmt` stands on; false on a sum that outgrows a
    // 64-bit integer, as the engine's own sum reports it.
    bool add(sqlite3_stmt *stmt);
    // Every record of `store` given the totals.
    void giveTo(RecordStore &store) const;

private:
    struct Total {
        Translation::WholeResultColumn::Kind kind;
        int column;
        qint64 count = 0;
        qint64 integer = 0;
        double real = 0;
        bool approximate = false;  // a float was added in: the sum is a float
        QVariant value() const;
    };
    std::vector<Total> m_totals;
    std::vector<int> m_slots;
};

} // namespace db::detail
