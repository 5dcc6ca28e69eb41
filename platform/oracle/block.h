#pragma once
// Statements the stand-in runs itself: anonymous blocks calling routines, sequence
// definitions, the database role. Internal to platform/oracle.

#include "platform/db/dialect.h"
#include "platform/oracle/sql_lexer.h"

#include <vector>

namespace ora {

db::Translation TranslateBlock(sqlite3 *handle, const std::vector<Token> &tokens, const QString &sql);
void RunSequenceDefinition(db::TDatabase &database, const QString &name, qint64 start, qint64 increment, bool drop,
                           const QString &sql);
// Records a global temporary table's definition in the database (every connection
// creates its own table from it) and creates it on this connection.
void RunTemporaryTableDefinition(db::TDatabase &database, const QString &name, const QString &definition,
                                 const QString &sql);
// Creates an index; one of a global temporary table is recorded beside the table's
// definition (as `definition`, which may run again) so every connection has it.
void RunIndexDefinition(db::TDatabase &database, const QString &index, const QString &table, const QString &text,
                        const QString &definition, const QString &sql);
void RunSetRole(db::TDatabase &database, const QString &role, const QString &password, bool identified, const QString &shown);
// Runs an Oracle statement on the connection (parameters none).
void RunPlain(db::TDatabase &database, const QString &sql, const QString &shown);

} // namespace ora
