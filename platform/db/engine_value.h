#pragma once
// How a value crosses into the engine, the same way for a statement's parameter and
// for a function's result: Null, a 64-bit integer (Boolean and integer kinds), a real,
// a blob, or text (an empty text is Null, as on the server).

#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_context;

namespace db {

void BindEngineValue(sqlite3_stmt *stmt, int index, const QVariant &value);
void SetEngineResult(sqlite3_context *context, const QVariant &value);
// A result column of the current row as the engine holds it.
QVariant EngineColumnValue(sqlite3_stmt *stmt, int column);

} // namespace db
