#pragma once
// The Oracle dialect as a PostgreSQL server takes it. The owners (QUIRA_FIN, QUIRA, ...)
// are the server's own schemas and its sequences the server's; the built-in functions
// the server lacks (NVL, DECODE, ADD_MONTHS, TRUNC of a date, ...) and Oracle's day
// arithmetic on dates live in the schema QUIRA_ORA, which each session searches before
// the server's own (pg_schema.h creates it). A global temporary table's definition is kept
// on the server and made for each session, whose rows no other session sees.

#include "platform/db/dialect.h"

#include <QSet>
#include <QString>

namespace ora {

// The server's text of an Oracle statement, ":name" parameters kept; a call for what the
// server does another way (a trigger, a global temporary table, a role).
db::Translation TranslateForPostgres(const QString &sql);

// The names ("QUIRA.CLAUSULA_IN", upper case) of the global temporary tables, whose rows
// each session keeps in a table of its own.
QSet<QString> SessionTableNames();
void AddSessionTableName(const QString &name);

// The session's table of a global temporary table ("QUIRA.CLAUSULA_IN": pg_temp.quira_clausula_in).
QString SessionTableOf(const QString &name);

} // namespace ora
