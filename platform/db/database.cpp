#include "platform/db/database.h"

#include "platform/db/dataset.h"
#include "platform/db/engine_errors.h"
#include "platform/db/engine_handle.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/db/server_address.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace db {

namespace {
std::vector<TDatabase *> &registry()
{
    static std::vector<TDatabase *> list;
    return list;
}
} // namespace

TDatabase::TDatabase() { registry().push_back(this); }

TDatabase::TDatabase(const QString &databaseName) : TDatabase() { SetDatabaseName(databaseName); }

TDatabase::~TDatabase()
{
    try {
        SetConnected(false);
    } catch (...) {
        // A destructor cannot report; the handle is let go below in any case.
    }
    releaseHandle();
    if (m_handle && m_ownsHandle)
        sqlite3_close_v2(m_handle);
    auto &list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TDatabase *TDatabase::FindDatabase(const QString &databaseName)
{
    if (databaseName.isEmpty())
        return nullptr;
    for (TDatabase *d : registry())
        if (d->m_databaseName.compare(databaseName, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void TDatabase::SetDatabaseName(const QString &name)
{
    if (name.compare(m_databaseName, Qt::CaseInsensitive) == 0) {
        m_databaseName = name;
        return;
    }
    if (Connected())
        throw EDatabaseError(QStringLiteral("Não é possível renomear o banco de dados '%1' conectado").arg(m_databaseName));
    if (FindDatabase(name))
        throw EDatabaseError(QStringLiteral("Nome de banco de dados duplicado: '%1'").arg(name));
    m_databaseName = name;
}

void ConfigureEngine()
{
    // The engine's count of the memory it holds takes a lock of its own on every block it
    // takes and gives back (a wide result takes several a row); nothing here reads it. It
    // can be switched off only before the engine's first connection in the process.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)uncounted;
}

void TDatabase::SetConnected(bool connected)
{
    if (connected == Connected())
        return;
    if (!connected) {
        if (BeforeDisconnect)
            BeforeDisconnect(*this);
        CloseDataSets();
        releaseHandle();
        if (m_ownsHandle)
            sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        m_ownsHandle = false;
        m_server.reset();
        return;
    }
    QString path = Params.Values(QStringLiteral("PATH"));
    if (IsServerAddress(path)) {
        connectServer(path);
        return;
    }
    if (path.isEmpty())
        path = QStringLiteral(":memory:");
    ConfigureEngine();
    sqlite3 *handle = nullptr;
    // A connection is used by one thread at a time, as its data sets are: without the
    // engine's own lock on each call, reading a wide row costs no lock a column.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        QString msg = EnvironmentErrorText(handle, handle ? sqlite3_extended_errcode(handle) : rc, path);
        if (msg.isEmpty())
            msg = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        if (handle)
            sqlite3_close_v2(handle);
        throw EDatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados '%1': %2").arg(path, msg), rc);
    }
    m_handle = handle;
    m_ownsHandle = true;
    try {
        sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
        attachDialect();
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        CloseDataSets();
        releaseHandle();
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        m_ownsHandle = false;
        throw;
    }
}

void TDatabase::connectServer(const QString &address)
{
    connectServer(std::make_unique<PgConnection>(ParseServerAddress(address), Params.Values(QStringLiteral("PASSWORD"))));
}

void TDatabase::connectServer(std::unique_ptr<PgConnection> server)
{
    m_server = std::unique_ptr<PgConnection, ServerRelease>(server.release(), ServerRelease{true});
    try {
        if (Dialect *d = CurrentDialect())
            d->AttachServer(*this);
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        CloseDataSets();
        unprepareAll();
        m_server.reset();
        throw;
    }
}

void TDatabase::OpenAlongside(const TDatabase &shared)
{
    if (Connected())
        return;
    if (PgConnection *server = shared.Server()) {
        connectServer(server->Another());
        return;
    }
    Params.SetValues(QStringLiteral("PATH"), shared.FilePath());
    Open();
}

void TDatabase::AdoptHandle(sqlite3 *handle)
{
    if (handle == m_handle)
        return;
    SetConnected(false);
    m_handle = handle;
    m_ownsHandle = false;
    if (m_handle)
        attachDialect();
}

void ServerRelease::operator()(PgConnection *server) const
{
    if (owned)
        delete server;
}

void TDatabase::AdoptServer(PgConnection *server)
{
    if (server && server == m_server.get())
        return;
    SetConnected(false);
    if (!server)
        return;
    m_server = std::unique_ptr<PgConnection, ServerRelease>(server, ServerRelease{false});
    try {
        if (Dialect *d = CurrentDialect())
            d->AttachServer(*this);
    } catch (...) {
        unprepareAll();
        m_server.release();
        throw;
    }
}

void *TDatabase::EngineHandle() const
{
    return m_server ? ServerEngine(m_server.get()) : EmbeddedEngine(m_handle);
}

void TDatabase::AdoptEngine(void *engine)
{
    if (IsServerEngine(engine))
        AdoptServer(ServerOfEngine(engine));
    else
        AdoptHandle(EmbeddedOfEngine(engine));
}

void *TDatabase::DetachEngine()
{
    if (!m_server)
        return EmbeddedEngine(DetachHandle());
    CloseDataSets();
    unprepareAll();
    // One of its own becomes the caller's, as DetachHandle's file does.
    return ServerEngine(m_server.release());
}

sqlite3 *TDatabase::DetachHandle()
{
    CloseDataSets();
    releaseHandle();
    sqlite3 *handle = m_handle;
    m_handle = nullptr;
    m_ownsHandle = false;
    return handle;
}

void TDatabase::attachDialect()
{
    if (Dialect *d = CurrentDialect())
        d->Attach(m_handle);
}

void TDatabase::SetDialect(std::shared_ptr<Dialect> dialect)
{
    // Their translations, and the routines they call, came from the dialect that goes;
    // the open queries keep the rows they were reading.
    fetchPending();
    releaseHandle();
    m_dialect = std::move(dialect);
    if (m_handle)
        attachDialect();
    if (m_server)
        if (Dialect *d = CurrentDialect())
            d->AttachServer(*this);
}

Dialect *TDatabase::CurrentDialect() const
{
    if (m_dialect)
        return m_dialect.get();
    static thread_local std::shared_ptr<Dialect> keep;
    keep = DefaultDialect();
    return keep.get();
}

Translation TDatabase::Translate(const QString &sql) const
{
    if (m_server) {
        if (Dialect *d = CurrentDialect())
            return d->TranslateForServer(sql);
    } else if (Dialect *d = CurrentDialect())
        return d->Translate(m_handle, sql);
    Translation t;
    t.sql = sql;
    return t;
}

void TDatabase::exec(const char *sql)
{
    if (m_server) {
        m_server->Run(QString::fromUtf8(sql));
        return;
    }
    if (!m_handle)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(m_databaseName));
    const int rc = sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw EngineError(m_handle, rc, QString::fromUtf8(sql));
}

QString TDatabase::FilePath() const
{
    // A server's database is no file of this machine: nothing is to be kept beside it.
    if (m_server)
        return QString();
    const QString path = Params.Values(QStringLiteral("PATH"));
    if (!path.isEmpty() || !m_handle)
        return path;
    // A database loaded into memory from an image carries the engine's made-up name "x",
    // which is no file: another connection opened on it, or a file kept beside it, would
    // be a stray file of that name in the current folder, shared by every such database.
    sqlite3_vfs *vfs = nullptr;
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs
        && qstrcmp(vfs->zName, "memdb") == 0)
        return QString();
    const char *name = sqlite3_db_filename(m_handle, "main");
    return name ? QString::fromUtf8(name) : QString();
}

bool TDatabase::ReadOnly() const
{
    if (!m_handle)
        return false;
    if (sqlite3_db_readonly(m_handle, "main") == 1)
        return true;
    const char *file = sqlite3_db_filename(m_handle, "main");
    if (FilePath().isEmpty() || !file || !*file)
        return false;
    return ::access(QFile::encodeName(QFileInfo(QString::fromUtf8(file)).absolutePath()).constData(), W_OK) != 0;
}

bool TDatabase::InTransaction() const
{
    if (m_server)
        return m_server->InTransaction();
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

void TDatabase::StartTransaction()
{
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Já existe uma transação ativa em '%1'").arg(m_databaseName));
    // The write lock is taken here, where another connection's is waited for: taken by
    // the first write, after the transaction has read, it could not be waited for (the
    // two connections would wait for each other) and would be refused at once.
    if (m_server)
        m_server->Begin();
    else
        exec("BEGIN IMMEDIATE");
    m_transactionStarted = true;
}

void TDatabase::Commit()
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("Não há transação ativa em '%1'").arg(m_databaseName));
    fetchPending();
    if (m_server)
        m_server->Commit();
    else
        exec("COMMIT");
    m_transactionStarted = false;
}

void TDatabase::Rollback()
{
    // A full disk or an I/O error met by a statement or by the commit ends the transaction
    // in the engine itself: the caller's rollback then has nothing left to undo, and must
    // not take the place of the error that says why the transaction failed.
    if (std::exchange(m_transactionStarted, false) && !InTransaction())
        return;
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("Não há transação ativa em '%1'").arg(m_databaseName));
    // A rollback aborts the engine's pending reads; the open queries take their rows first.
    fetchPending();
    if (m_server)
        m_server->Rollback();
    else
        exec("ROLLBACK");
}

void TDatabase::fetchPending(TDataSet *except)
{
    for (TDataSet *ds : std::vector<TDataSet *>(m_dataSets))
        if (ds != except)
            ds->fetchAll();
}

void TDatabase::CloseDataSets()
{
    while (!m_dataSets.empty()) {
        TDataSet *ds = m_dataSets.back();
        ds->Close();
        unregisterDataSet(ds);
    }
}

int TDatabase::Execute(const QString &sql)
{
    TQuery q;
    q.SetDatabase(this);
    q.SQL.SetText(sql);
    q.ExecSQL();
    return q.RowsAffected();
}

void TDatabase::registerDataSet(TDataSet *dataSet)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void TDatabase::unregisterDataSet(TDataSet *dataSet)
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}

void TDatabase::keepPrepared(TQuery *query)
{
    if (std::find(m_prepared.begin(), m_prepared.end(), query) == m_prepared.end())
        m_prepared.push_back(query);
}

void TDatabase::forgetPrepared(TQuery *query)
{
    m_prepared.erase(std::remove(m_prepared.begin(), m_prepared.end(), query), m_prepared.end());
}

void TDatabase::unprepareAll()
{
    while (!m_prepared.empty())
        m_prepared.back()->UnPrepare();  // which forgets it
}

void TDatabase::releaseHandle()
{
    unprepareAll();
    if (m_handle)
        if (Dialect *d = CurrentDialect())
            d->Detach(m_handle);
}

} // namespace db
