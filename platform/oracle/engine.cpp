/*
 * Runs SQL text on a SQLite handle with its arguments bound and hands back rows or a change count.
 * Select and Exec take a Lease, which supplies either a statement compiled for that call or one
 * borrowed from a KeptStatement, and pass it to selectWith or execWith to bind and step until
 * SQLite reports the end. A failure leaves as a db::EngineError, and the Lease destructor cleans
 * up on that path as well as on a normal return.
 */
#include "platform/oracle/engine.h"

#include "platform/db/engine_errors.h"
#include "platform/db/engine_value.h"
#include "platform/db/errors.h"
#include "platform/oracle/plain_functions.h"

#include <sqlite3.h>

#include <utility>

namespace ora::engine {

// Text is built from a pointer and a byte count, so it does not rely on a terminator. SQL NULL
// becomes an invalid QVariant, which keeps it apart from an empty text or blob.
QVariant FromValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const std::string_view bytes = detail::plain::TextBytes(value);
        return QVariant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return QVariant();
    }
}

void Bind(sqlite3_stmt *stmt, int index, const QVariant &v) { db::BindEngineValue(stmt, index, v); }

void SetResult(sqlite3_context *context, const QVariant &v) { db::SetEngineResult(context, v); }

namespace {

// The error code is read from the handle, so this has to run before another SQLite call on that
// handle replaces it.
[[noreturn]] void fail(sqlite3 *handle, const QString &shown)
{
    throw db::EngineError(handle, sqlite3_errcode(handle), shown);
}

// SQLite numbers parameters from 1 while the list starts at 0. Surplus arguments are ignored, and
// a parameter with no argument stays unbound, which SQLite reads as NULL.
void bindAll(sqlite3_stmt *stmt, const QVariantList &args)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < count && i < args.size(); ++i)
        Bind(stmt, i + 1, args[i]);
}

} // namespace

// The statement of one call: a kept one, reset and unbound when the call ends, or one
// compiled for this call alone.
class Lease {
public:
    Lease(sqlite3 *handle, const QByteArray &sql, const QString &shown) : m_handle(handle) { compile(sql, shown); }
    Lease(sqlite3 *handle, KeptStatement &kept, const QString &shown) : m_handle(handle)
    {
        // The kept statement is in the middle of a run and resetting it would break the outer
        // call. This one compiles its own and leaves m_kept null, which tells the destructor to
        // finalize it.
        if (kept.m_running) {
            compile(kept.m_sql, shown);
            return;
        }
        if (!kept.m_stmt
            && sqlite3_prepare_v2(handle, kept.m_sql.constData(), int(kept.m_sql.size()), &kept.m_stmt, nullptr) != SQLITE_OK)
            fail(handle, shown);
        // The running mark is set only once compiling has succeeded. A constructor that throws
        // gets no destructor call, so a mark set earlier would never be cleared.
        m_kept = &kept;
        m_stmt = kept.m_stmt;
        kept.m_running = true;
    }
    ~Lease()
    {
        if (!m_kept) {
            sqlite3_finalize(m_stmt);
            return;
        }
        // The mark must be cleared before release(), which leaves a running statement alone.
        m_kept->m_running = false;
        if (m_failed) {
            // A failed step may leave the statement in a state worth nothing: the next
            // call compiles it afresh.
            m_kept->release();
        } else {
            // Reset ends the run but keeps the bound values, so they are cleared separately;
            // otherwise a later call with fewer arguments would see old ones.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;

    sqlite3_stmt *stmt() const { return m_stmt; }
    // Marks the lease before throwing, so that the destructor, run as the exception unwinds, drops
    // a kept statement instead of resetting it.
    [[noreturn]] void failed(const QString &shown)
    {
        m_failed = true;
        fail(m_handle, shown);
    }

private:
    void compile(const QByteArray &sql, const QString &shown)
    {
        if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            fail(m_handle, shown);
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_stmt = nullptr;
    KeptStatement *m_kept = nullptr;
    bool m_failed = false;
};

namespace {

QList<QVariantList> selectWith(Lease &lease, const QVariantList &args, const QString &shown)
{
    sqlite3_stmt *stmt = lease.stmt();
    bindAll(stmt, args);
    QList<QVariantList> rows;
    const int n = sqlite3_column_count(stmt);
    int rc;
    // Values SQLite returns for a row are good only until the next step, so FromValue copies them
    // into the row first.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(FromValue(sqlite3_column_value(stmt, i)));
        rows.append(std::move(row));
    }
    // An end other than SQLITE_DONE throws, and the rows gathered so far are discarded.
    if (rc != SQLITE_DONE)
        lease.failed(shown);
    return rows;
}

int execWith(sqlite3 *handle, Lease &lease, const QVariantList &args, const QString &shown)
{
    sqlite3_stmt *stmt = lease.stmt();
    bindAll(stmt, args);
    int rc;
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        lease.failed(shown);
    return sqlite3_changes(handle);
}

} // namespace

void KeptStatement::release()
{
    // The pointer is nulled as it is finalized, so a second release does nothing and the next call
    // compiles again.
    if (m_stmt && !m_running)
        sqlite3_finalize(std::exchange(m_stmt, nullptr));
}

QList<QVariantList> Select(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown)
{
    Lease lease(handle, sql.toUtf8(), shown);
    return selectWith(lease, args, shown);
}

int Exec(sqlite3 *handle, const QString &sql, const QVariantList &args, const QString &shown)
{
    Lease lease(handle, sql.toUtf8(), shown);
    return execWith(handle, lease, args, shown);
}

QList<QVariantList> Select(sqlite3 *handle, KeptStatement &statement, const QVariantList &args, const QString &shown)
{
    Lease lease(handle, statement, shown);
    return selectWith(lease, args, shown);
}

int Exec(sqlite3 *handle, KeptStatement &statement, const QVariantList &args, const QString &shown)
{
    Lease lease(handle, statement, shown);
    return execWith(handle, lease, args, shown);
}

} // namespace ora::engine
