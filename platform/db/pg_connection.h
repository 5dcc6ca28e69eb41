#pragma once
// A PostgreSQL server behind the connection interface, through the server's own client
// library. The connection waits for another connection's row lock no longer than the
// embedded engine waits for its file lock, keeps the link alive so that the server sees
// a station gone, and is refused whole when the server is out of reach or refuses it.

#include "platform/db/connection.h"
#include "platform/db/pg_values.h"
#include "platform/db/server_address.h"

#include <QByteArray>
#include <unordered_map>
#include <memory>

struct pg_conn;
struct pg_result;

namespace db {

class PgConnection : public Connection {
public:
    // Connects to the address; the password, when given, goes to the client library
    // alone (an empty one leaves it to the server's password file).
    explicit PgConnection(const ServerAddress &address, const QString &password = {});
    ~PgConnection() override;
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    const ServerAddress &Address() const { return m_address; }
    pg_conn *Handle() const { return m_conn; }
    // The server's id of this connection's session (its backend process).
    int BackendPid() const;
    // Whether the connection still reaches the server as far as it knows.
    bool Reachable() const;

    // Enables a server role the user was granted (SET ROLE); a user who was not granted
    // it is refused by name, and nothing changes.
    void EnableRole(const QString &role);
    // Raises, naming the user and the role, unless the session's user was granted `role`.
    void RequireRole(const QString &role);
    // A session of its own for the same user on the same database, given the password this
    // one was given (or left, as this one, to the server's password file) and working
    // through the role this one enabled.
    std::unique_ptr<PgConnection> Another() const;

    QString EngineName() const override { return QStringLiteral("PostgreSQL"); }
    EngineRows Run(const QString &sql, const QVariantList &values = {}) override;
    // The same, its result kept as the server gave it, for rows read where they are wanted.
    ServerResult Query(const QString &sql, const QVariantList &values = {});
    // Runs a script of several statements that take no values (function definitions).
    void RunScript(const QString &script);

    // A statement the server parses and plans once, run again with new values: its name.
    // The types of the values it first runs with are the types it takes.
    QByteArray Prepare(const QString &sql, const QVariantList &values);
    EngineRows RunPrepared(const QByteArray &name, const QString &sql, const QVariantList &values);
    ServerResult QueryPrepared(const QByteArray &name, const QString &sql, const QVariantList &values);
    // Lets the statement go; nothing when the connection is gone (it went with it).
    void Release(const QByteArray &name) noexcept;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

private:
    // The answer, raising the server's fault when it is one.
    ServerResult checked(const QString &sql, pg_result *answer);
    [[noreturn]] void raise(const QString &sql, const QByteArray &state, const QString &detail);
    void noteTransaction();
    // The Oracle types the result's columns drawn from a table's columns were declared
    // with, where the server's own types do not tell them (a text's size, a CLOB, MONEY:
    // the columns' comments the definition left, read once for each table).
    void declareTypes(ServerResult &rows);
    std::unordered_map<unsigned int, std::unordered_map<int, QByteArray>> m_declaredTypes;
    pg_conn *m_conn = nullptr;
    ServerAddress m_address;
    QString m_role;  // the role enabled, if any
    bool m_inTransaction = false;
    int m_statements = 0;
};

} // namespace db
