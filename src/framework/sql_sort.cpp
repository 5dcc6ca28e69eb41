/*
 * Quotes a column name for SQL and finds a marker line by searching upwards from the end.
 */
#include "src/framework/sql_sort.h"

#include "platform/db/query.h"

namespace quira::framework {

QString quotedIdentifier(const QString &name)
{
    QString inner = name;
    // The name A"B comes out as "A""B".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

int lastLineWith(const db::TQuery &query, const QString &marker, int from)
{
    for (int i = query.SQL.Count() - 1; i >= from; --i)
        if (query.SQL[i].contains(marker))
            return i;
    return -1;
}

} // namespace quira::framework
