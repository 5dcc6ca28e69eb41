#pragma once
// Sorting a query by a clicked column through the marker comments of its SQL.

#include <QString>

namespace db {
class TQuery;
}

namespace quira::framework {

// A field name as a quoted identifier (embedded quotes doubled), so no column name can
// change the statement.
QString quotedIdentifier(const QString &name);

// Index of the last line at or after `from` holding `marker`; -1 when none.
int lastLineWith(const db::TQuery &query, const QString &marker, int from = 0);

} // namespace quira::framework
