#include "platform/oracle/engine.h"

#include "platform/db/engine_value.h"
#include "platform/db/errors.h"

#include <sqlite3.h>

namespace ora::engine {

QVariant FromValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return QVariant();
    }
}

void Bind(sqlite3_stmt *stmt, int index, const QVariant &v) { db::BindEngineValue(stmt, index, v); }

void SetResult(sqlite3_context *context, const QVariant &v) { db::SetEngineResult(context, v); }

namespace {

struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void fail(sqlite3 *handle, const QString &shown)
{
    throw db::EDatabaseError(QStringLiteral("%1\n\nComando SQL:\n%2").arg(QString::fromUtf8(sqlite3_errmsg(handle)), shown.trimmed()),
                             sqlite3_errcode(handle));
}

void prepare(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown, Statement &s)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &s.stmt, nullptr) != SQLITE_OK)
        fail(handle, shown);
    const int count = sqlite3_bind_parameter_count(s.stmt);
    for (int i = 0; i < count && i < args.size(); ++i)
        Bind(s.stmt, i + 1, args[i]);
}

} // namespace

QList<QVariantList> Select(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown)
{
    Statement s;
    prepare(handle, sql, args, shown, s);
    QList<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVariantList row;
        const int n = sqlite3_column_count(s.stmt);
        for (int i = 0; i < n; ++i)
            row.append(FromValue(sqlite3_column_value(s.stmt, i)));
        rows.append(row);
    }
    if (rc != SQLITE_DONE)
        fail(handle, shown);
    return rows;
}

int Exec(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown)
{
    Statement s;
    prepare(handle, sql, args, shown, s);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(handle, shown);
    return sqlite3_changes(handle);
}

} // namespace ora::engine
