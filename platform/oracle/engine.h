#pragma once
// Running engine statements straight on a handle, every value bound. Internal to
// platform/oracle: routines and sequence definitions use it.

#include <QByteArray>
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

// A statement compiled once on one handle and run again on each call: a list query
// calls the stored routines for every row, and compiling is most of a call's cost.
// It must be released before its handle closes (a handle with statements left is never
// really closed). A call made while it is running (a routine reached again from inside
// its own statement) runs on a statement of its own.
class KeptStatement {
public:
    explicit KeptStatement(const QString &sql) : m_sql(sql.toUtf8()) {}
    ~KeptStatement() { release(); }
    KeptStatement(const KeptStatement &) = delete;
    KeptStatement &operator=(const KeptStatement &) = delete;

    void release();
    bool compiled() const { return m_stmt != nullptr; }

private:
    friend class Lease;
    QByteArray m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_running = false;
};

QList<QVariantList> Select(sqlite3 *handle, KeptStatement &statement, const QVariantList &args, const QString &shown);
int Exec(sqlite3 *handle, KeptStatement &statement, const QVariantList &args, const QString &shown);

} // namespace ora::engine
