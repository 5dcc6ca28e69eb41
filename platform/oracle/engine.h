#pragma once
// Running engine statements straight on a handle, every value bound. Internal to
// platform/oracle: routines and sequence definitions use it.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;
struct sqlite3_stmt;

namespace ora::engine {

QVariant FromValue(sqlite3_value *value);
void Bind(sqlite3_stmt *stmt, int index, const QVariant &value);
void SetResult(sqlite3_context *context, const QVariant &value);

// `sql` is engine text with "?N" placeholders; `args` fill them in order.
QList<QVariantList> Select(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown);
int Exec(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown);

} // namespace ora::engine
