#pragma once
// A named connection. Queries find it by its DatabaseName in any letter case
// ("Data_Base", "data_base"). It either connects by itself from its Params
// ("PATH=<file>" or ":memory:"; AfterConnect runs then) or adopts an engine handle
// that someone else opened (no AfterConnect; the handle is not closed by this side).
// A PATH that is a server's address ("postgresql://host/database?user=NAME") connects
// to that server instead, with the PASSWORD of the params when there is one; its
// statements go to the server as they are written, with no dialect of their own yet.

#include "platform/db/dialect.h"
#include "platform/db/string_list.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

class PgConnection;
class TDataSet;
class TQuery;

// Settles how the engine runs in this process; to take effect it must come before the
// engine's first connection, so whatever opens one of its own calls it first (a
// connection of this class does).
void ConfigureEngine();

// A connection's server: closed with it when it connected by itself, only let go when
// it adopted the connection of someone else.
struct ServerRelease {
    bool owned = true;
    void operator()(PgConnection *server) const;
};

class TDatabase {
public:
    TDatabase();
    explicit TDatabase(const QString &databaseName);
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // The registry: nullptr when no connection has that name (any letter case).
    static TDatabase *FindDatabase(const QString &databaseName);

    QString DatabaseName() const { return m_databaseName; }
    // Raises EDatabaseError when another connection has the name, or when connected.
    void SetDatabaseName(const QString &name);
    QString DriverName;
    QString SessionName = QStringLiteral("Default");
    bool LoginPrompt = false;
    // "NAME=value" lines; the first matching line wins. "PATH" names the database file.
    TStringList Params;

    bool Connected() const { return m_handle != nullptr || m_server; }
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    // Opens a connection of its own on the database `shared` is connected to: the same
    // file, or a session of its own for the same user on the same server's database.
    // The parameters set beforehand (BLOB SIZE, ...) and AfterConnect hold as for Open().
    void OpenAlongside(const TDatabase &shared);
    // Closes the data sets, then the handle (an adopted one is only let go).
    void Close() { SetConnected(false); }

    // Runs after the connection connected by itself; a raise ends the connect attempt
    // with that error and leaves the connection closed.
    std::function<void(TDatabase &)> AfterConnect;
    std::function<void(TDatabase &)> BeforeDisconnect;

    sqlite3 *Handle() const { return m_handle; }
    // The server this connection reached; nullptr on the embedded engine.
    PgConnection *Server() const { return m_server.get(); }
    // Takes over a server connection someone else opened, as AdoptHandle does a file's:
    // AfterConnect does not run and Close() lets it go without closing it. The session's
    // own definitions (search path, session tables) are made on it for this side.
    void AdoptServer(PgConnection *server);
    // The open engine, whichever it is, as one pointer the exports can carry
    // (platform/db/engine_handle.h); nullptr when closed.
    void *EngineHandle() const;
    // Adopts what EngineHandle() of another connection gave (AdoptHandle or AdoptServer);
    // DetachEngine lets go of either without closing it and returns it in the same form.
    void AdoptEngine(void *engine);
    void *DetachEngine();
    // Takes over an open handle (closing any handle of its own first); AfterConnect does
    // not run and Close() will not close it.
    void AdoptHandle(sqlite3 *handle);
    // Lets go of the handle without closing it and returns it; the data sets are closed.
    sqlite3 *DetachHandle();
    // Whether Close() closes the engine: a file or server it connected to by itself.
    bool OwnsHandle() const { return m_server ? m_server.get_deleter().owned : m_ownsHandle; }
    // The database file: PATH of the params, else the file of the open handle (empty
    // for a database in memory or on a server).
    QString FilePath() const;

    // Whether nothing can be written to the connected database: the engine opened its file
    // for reading only (the file or its disk allows no more), or its folder cannot take the
    // journal every write makes there. False for a database in memory.
    bool ReadOnly() const;

    bool InTransaction() const;
    // The write lock is taken at the start, waiting for another connection's.
    void StartTransaction();
    void Commit();
    // Does nothing when the engine already ended the transaction this connection started
    // (a statement or the commit failed on a full disk).
    void Rollback();

    // Data sets that are open on this connection.
    int DataSetCount() const { return int(m_dataSets.size()); }
    TDataSet *DataSets(int index) const { return m_dataSets.at(size_t(index)); }
    void CloseDataSets();

    // Runs one statement without rows and returns the rows it changed (a query of its own).
    int Execute(const QString &sql);

    // The dialect of this connection; the default dialect when none was set. Queries
    // prepared with the previous one are unprepared.
    void SetDialect(std::shared_ptr<Dialect> dialect);
    Dialect *CurrentDialect() const;
    // Translates a statement with the connection's dialect (the text as is when none).
    Translation Translate(const QString &sql) const;

private:
    friend class TQuery;
    void registerDataSet(TDataSet *dataSet);
    void unregisterDataSet(TDataSet *dataSet);
    // Queries that keep a statement prepared on this connection's handle: they let it go
    // before the handle is closed, detached or replaced, or the dialect changes.
    void keepPrepared(TQuery *query);
    void forgetPrepared(TQuery *query);
    void unprepareAll();
    // Everything kept compiled on the handle (queries' and the dialect's statements)
    // goes before the handle is closed, handed back or replaced.
    void releaseHandle();
    void attachDialect();
    // The engine's pending reads are ended before writes and transaction ends.
    void fetchPending(TDataSet *except = nullptr);
    void exec(const char *sql);
    void connectServer(const QString &address);
    void connectServer(std::unique_ptr<PgConnection> server);

    QString m_databaseName;
    sqlite3 *m_handle = nullptr;
    std::unique_ptr<PgConnection, ServerRelease> m_server;  // see ServerRelease
    bool m_ownsHandle = false;
    bool m_transactionStarted = false;  // by StartTransaction, not yet ended by it
    std::shared_ptr<Dialect> m_dialect;
    std::vector<TDataSet *> m_dataSets;
    std::vector<TQuery *> m_prepared;
};

} // namespace db
