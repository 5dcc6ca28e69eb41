#pragma once
// The type of a column of a compound select (UNION, INTERSECT, MINUS) as Oracle gives it:
// taken from the branches that have one. The engine reads a compound's declared types
// from one branch only (the first of a statement, the last of a subquery), so a branch
// that selects a bare null there leaves a date column without its type.

#include <QList>
#include <QString>

struct sqlite3;

namespace ora {

// The result columns (0-based) of the engine's text `sql` that the engine types as
// nothing although a branch of one of its compounds gives a date there. Found by
// compiling, without running, the statement with each branch of each compound in turn
// repeated where the engine reads the compound's types; nothing for a statement without a
// compound or that does not compile.
QList<int> UnionDateColumns(sqlite3 *handle, const QString &sql);

} // namespace ora
