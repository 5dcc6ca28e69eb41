/*
 * Runs SQL text on a SQLite handle and returns the whole result in memory. Run prepares the text,
 * binds the values by number, steps through all the rows and finalizes the statement on every way
 * out; Begin, Commit and Rollback are plain statements sent through it. The handle is closed at
 * the end only when this object opened it.
 */
#include "platform/db/sqlite_connection.h"

#include "platform/db/database.h"
#include "platform/db/engine_errors.h"
#include "platform/db/engine_value.h"
#include "platform/db/errors.h"

#include <sqlite3.h>

#include <memory>

namespace db {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// "$n" is a named parameter to this engine: each value goes where its number stands.
void bindAll(sqlite3 *handle, sqlite3_stmt *stmt, const QVariantList &values, const QString &sql)
{
    // The values count from 0 and the marks from 1: "$2" takes values.at(1), wherever and however
    // often it stands in the text.
    for (int n = 1; n <= int(values.size()); ++n) {
        const int index = sqlite3_bind_parameter_index(stmt, QByteArray("$" + QByteArray::number(n)).constData());
        // Index 0 means that the text does not use this number, and its value is passed over.
        if (index > 0)
            BindEngineValue(stmt, index, values.at(n - 1));
    }
    // With one value and a text that uses $1 and $2, the count is 2 and the call fails here;
    // otherwise SQLite would run it with $2 as NULL.
    if (sqlite3_bind_parameter_count(stmt) > int(values.size()))
        throw EngineError(handle, SQLITE_RANGE, sql);
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path)
{
    ConfigureEngine();
    // NOMUTEX leaves out the connection's own locking, so two threads must not use it at the same
    // time. URI lets a path that begins with "file:" carry options.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before the close, since it belongs to the handle. SQLite usually
        // gives a handle even when opening fails, and the destructor does not run after a
        // constructor throws, so it is closed here.
        QString msg = EnvironmentErrorText(m_handle, m_handle ? sqlite3_extended_errcode(m_handle) : rc, path);
        if (msg.isEmpty())
            msg = QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(rc));
        sqlite3_close_v2(m_handle);
        throw EDatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados '%1': %2").arg(path, msg), rc);
    }
    m_owned = true;
    sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
}

// An adopted handle keeps the busy timeout its opener gave it.
SqliteConnection::SqliteConnection(sqlite3 *adopted) : m_handle(adopted) {}

SqliteConnection::~SqliteConnection()
{
    if (m_owned)
        sqlite3_close_v2(m_handle);
}

EngineRows SqliteConnection::Run(const QString &sql, const QVariantList &values)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &raw, nullptr); rc != SQLITE_OK)
        throw EngineError(m_handle, rc, sql);
    const Statement stmt(raw);
    EngineRows result;
    // An empty text or one of comments alone prepares without error but yields no statement.
    if (!stmt)
        return result;
    bindAll(m_handle, stmt.get(), values, sql);
    const int columns = sqlite3_column_count(stmt.get());
    for (int i = 0; i < columns; ++i)
    {
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        result.declaredTypes << QByteArray(sqlite3_column_decltype(stmt.get(), i));
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << EngineColumnValue(stmt.get(), i);
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw EngineError(m_handle, rc, sql);
    // sqlite3_changes keeps the count of an earlier write, so a statement that returns columns
    // leaves `changed` alone.
    if (columns == 0)
        result.changed = sqlite3_changes(m_handle);
    return result;
}

// IMMEDIATE takes the write lock at once, so a wait for another writer happens here and not
// halfway through the work.
void SqliteConnection::Begin() { Run(QStringLiteral("BEGIN IMMEDIATE")); }
void SqliteConnection::Commit() { Run(QStringLiteral("COMMIT")); }

void SqliteConnection::Rollback()
{
    // A full disk or a failing one may have ended the transaction in the engine already.
    if (InTransaction())
        Run(QStringLiteral("ROLLBACK"));
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(m_handle) == 0; }

} // namespace db
