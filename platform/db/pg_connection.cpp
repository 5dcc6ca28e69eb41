/*
 * Runs statements over one libpq session and turns each answer into a ServerResult or a thrown
 * error. Query and QueryPrepared bind the values, execute, and pass the raw answer to checked,
 * which takes ownership of it, throws through raise on failure, refreshes m_inTransaction and
 * attaches declared column types. Run and RunPrepared read that result into EngineRows, and the
 * transaction and role methods are built on Run. A lost connection is not reopened here:
 * statements tried afterwards throw LostBefore without being sent. Prepare comes before
 * RunPrepared or QueryPrepared, which take the name it returns.
 */
#include "platform/db/pg_connection.h"

#include "platform/db/engine_errors.h"
#include "platform/db/pg_values.h"
#include "platform/db/server_errors.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace db {

namespace {

// Lets a unique_ptr free a PGresult on each way out, including when raise throws past it.
struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// What the client library says when it never reached a server.
bool neverReached(const QString &detail)
{
    // The signs are matched as substrings in any letter case; a message holding none of them makes
    // connectFault answer Refused instead of Unreachable.
    static const char *const kSigns[] = {"could not connect", "Connection refused", "No such file or directory",
                                         "could not translate host name", "timeout expired", "Network is unreachable",
                                         "No route to host"};
    for (const char *sign : kSigns)
        if (detail.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

// Reads the reason from the failed connection itself, so it has to run before PQfinish. The
// message text is consulted only when no password was involved.
ServerFault connectFault(PGconn *conn, const QString &detail)
{
    if (PQconnectionNeedsPassword(conn))
        return ServerFault::PasswordMissing;
    if (PQconnectionUsedPassword(conn))
        return ServerFault::PasswordRefused;
    return neverReached(detail) ? ServerFault::Unreachable : ServerFault::Refused;
}

// The comments "quira:TYPE" a table's columns carry, by column number.
std::unordered_map<int, QByteArray> declaredTypesOf(PGconn *conn, unsigned int table)
{
    std::unordered_map<int, QByteArray> types;
    const QByteArray oid = QByteArray::number(table);
    const char *values[] = {oid.constData()};
    // The prefix "quira:" is six characters, so substr from 7 leaves the bare type: "quira:MONEY"
    // gives "MONEY". The query goes straight to libpq and not through Query, whose checked step
    // would call declareTypes again.
    const Result result(PQexecParams(conn,
                                     "SELECT objsubid, substr(description, 7) FROM pg_catalog.pg_description"
                                     " WHERE objoid = $1::oid AND classoid = 'pg_catalog.pg_class'::regclass"
                                     " AND objsubid > 0 AND description LIKE 'quira:%'",
                                     1, nullptr, values, nullptr, nullptr, 0));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return types;
    for (int r = 0; r < PQntuples(result.get()); ++r)
        types.emplace(atoi(PQgetvalue(result.get(), r, 0)), QByteArray(PQgetvalue(result.get(), r, 1)));
    // A table without such comments gives an empty map, which declareTypes keeps too, so that
    // table is not asked about again.
    return types;
}

} // namespace

void PgConnection::declareTypes(ServerResult &rows)
{
    const PGresult *result = rows.handle();
    const int columns = result ? PQnfields(result) : 0;
    for (int c = 0; c < columns; ++c) {
        // A computed column has no source table: libpq answers InvalidOid, and the column keeps
        // the type derived from the server's own type number.
        const Oid table = PQftable(result, c);
        const int column = PQftablecol(result, c);
        // The server's own catalogs carry none.
        if (table == InvalidOid || table < 16384 || column <= 0)
            continue;
        // The map lives as long as the connection, so comments changed after a table's first use
        // are not seen by this session.
        auto found = m_declaredTypes.find(table);
        if (found == m_declaredTypes.end())
            found = m_declaredTypes.emplace(table, declaredTypesOf(m_conn, table)).first;
        const auto type = found->second.find(column);
        if (type != found->second.end())
            rows.declare(c, type->second);
    }
}

PgConnection::PgConnection(const ServerAddress &address, const QString &password) : m_address(address)
{
    auto keywords = address.Keywords();
    // Another station's row lock is waited for as long as the file engine waits for its
    // file lock, then told.
    keywords.emplace_back("options", QByteArray("-c lock_timeout=") + QByteArray::number(kBusyTimeoutMs));
    if (!password.isEmpty())
        keywords.emplace_back("password", password.toUtf8());
    // These arrays only borrow pointers into keywords, which must stay alive and unchanged until
    // PQconnectdbParams returns. The loop binds by reference for the same reason: pointers into
    // copies would dangle.
    std::vector<const char *> names, values;
    for (const auto &[name, value] : keywords) {
        names.push_back(name.constData());
        values.push_back(value.constData());
    }
    // libpq finds the end of the list by a null name, as no count is passed.
    names.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(names.data(), values.data(), 0);
    // PQconnectdbParams gives null only when it cannot allocate; a refused connection still comes
    // back as an object, with a bad status and a message.
    if (!m_conn)
        throw EDatabaseError(QStringLiteral("Faltou memória para conectar ao servidor de banco de dados %1.").arg(address.Shown()));
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The message and the fault are taken first because PQfinish frees what they are read
        // from. It must be called here, since a constructor that throws never gets its destructor
        // run.
        const QString detail = QString::fromUtf8(PQerrorMessage(m_conn));
        const ServerFault fault = connectFault(m_conn, detail);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw ServerError(fault, {address.Shown(), address.user, detail, {}, false});
    }
}

PgConnection::~PgConnection() { PQfinish(m_conn); }

int PgConnection::BackendPid() const { return PQbackendPID(m_conn); }

// libpq marks the status bad when an operation on the link fails, so a server that has just gone
// away still reads as reachable until the next exchange.
bool PgConnection::Reachable() const { return PQstatus(m_conn) == CONNECTION_OK; }

void PgConnection::raise(const QString &sql, const QByteArray &state, const QString &detail)
{
    ServerFault fault = FaultOfState(state);
    if (!Reachable())
        fault = ServerFault::Lost;
    // Saved before the flag is cleared, so the error can still tell that a transaction was open
    // when the link broke. For other faults the flag stays as it was, and the caller still has to
    // roll back.
    const bool wasInTransaction = m_inTransaction;
    if (fault == ServerFault::Lost)
        m_inTransaction = false;
    throw ServerError(fault, {m_address.Shown(), m_address.user, detail, sql, wasInTransaction});
}

EngineRows PgConnection::Run(const QString &sql, const QVariantList &values) { return Query(sql, values).all(); }

ServerResult PgConnection::Query(const QString &sql, const QVariantList &values)
{
    if (!Reachable())
        throw ServerError(ServerFault::LostBefore, {m_address.Shown(), m_address.user, {}, sql, false});
    const QByteArray text = sql.toUtf8();
    // The statement text goes along so that parameters the server could not type by itself are
    // sent as text. Both text and bound must outlive the call below, which reads their buffers.
    const BoundValues bound(values, text);
    // The final 0 asks for results in text form, which is what the value readers parse.
    return checked(sql, PQexecParams(m_conn, text.constData(), bound.count(), bound.types(), bound.values(),
                                     bound.lengths(), bound.formats(), 0));
}

ServerResult PgConnection::checked(const QString &sql, pg_result *answer)
{
    // Takes ownership before anything can throw, so a failed answer is freed as raise unwinds. A
    // null answer is treated as a fatal error with an empty state.
    ServerResult result(answer);
    const ExecStatusType status = answer ? PQresultStatus(answer) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char *state = answer ? PQresultErrorField(answer, PG_DIAG_SQLSTATE) : nullptr;
        raise(sql, state ? QByteArray(state) : QByteArray(), QString::fromUtf8(PQerrorMessage(m_conn)));
    }
    noteTransaction();
    declareTypes(result);
    return result;
}

void PgConnection::RunScript(const QString &script)
{
    if (!Reachable())
        throw ServerError(ServerFault::LostBefore, {m_address.Shown(), m_address.user, {}, script, false});
    // PQexec accepts several statements in one string, which PQexecParams does not. It returns
    // only the last result, and an error stops the statements after it.
    const Result result(PQexec(m_conn, script.toUtf8().constData()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // A script that is empty or holds only comments counts as success here, while checked would
    // raise for it.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        raise(script, state ? QByteArray(state) : QByteArray(), QString::fromUtf8(PQerrorMessage(m_conn)));
    }
    noteTransaction();
}

QByteArray PgConnection::Prepare(const QString &sql, const QVariantList &values)
{
    if (!Reachable())
        throw ServerError(ServerFault::LostBefore, {m_address.Shown(), m_address.user, {}, sql, false});
    // The counter moves on even if the prepare fails, so a name is never reused within the
    // session: quira_1, then quira_2.
    const QByteArray name = "quira_" + QByteArray::number(++m_statements);
    const QByteArray text = sql.toUtf8();
    // Only the count and the types are used here; the values themselves are sent by QueryPrepared.
    const BoundValues bound(values, text);
    const Result result(PQprepare(m_conn, name.constData(), text.constData(), bound.count(), bound.types()));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        raise(sql, state ? QByteArray(state) : QByteArray(), QString::fromUtf8(PQerrorMessage(m_conn)));
    }
    return name;
}

EngineRows PgConnection::RunPrepared(const QByteArray &name, const QString &sql, const QVariantList &values)
{
    return QueryPrepared(name, sql, values).all();
}

ServerResult PgConnection::QueryPrepared(const QByteArray &name, const QString &sql, const QVariantList &values)
{
    if (!Reachable())
        throw ServerError(ServerFault::LostBefore, {m_address.Shown(), m_address.user, {}, sql, false});
    // No statement text is passed, because the parameter types were settled by Prepare and are not
    // sent again. The sql argument serves only to name the statement in an error.
    const BoundValues bound(values);
    return checked(sql, PQexecPrepared(m_conn, name.constData(), bound.count(), bound.values(), bound.lengths(),
                                       bound.formats(), 0));
}

void PgConnection::Release(const QByteArray &name) noexcept
{
    // A transaction the server refused takes no statement until it ends; the name then
    // stays with the session, which ends with the connection.
    if (!Reachable() || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    // The answer is dropped unread, so a failure here goes unreported, in keeping with noexcept.
    PQclear(PQexec(m_conn, ("DEALLOCATE " + name).constData()));
}

void PgConnection::Begin()
{
    Run(QStringLiteral("BEGIN"));
    m_inTransaction = true;
}

void PgConnection::Commit()
{
    // Once the commit is sent, a connection lost may have lost only the server's answer: it
    // is told as a command the server did not confirm, not as work undone.
    m_inTransaction = false;
    // Taken before the command, to tell a link lost during the commit from one already known to be
    // lost. In the second case Run throws LostBefore, nothing was sent, and that error passes on
    // unchanged.
    const bool sent = Reachable();
    try {
        Run(QStringLiteral("COMMIT"));
    } catch (const EDatabaseError &error) {
        if (sent && !Reachable())
            throw ECommitUnconfirmed(error.Message(), error.EngineCode());
        throw;
    }
}

void PgConnection::Rollback()
{
    // A lost connection's transaction was undone by the server already.
    const bool open = m_inTransaction;
    // Cleared first, so the connection no longer claims a transaction even if ROLLBACK throws.
    // With none open, nothing is sent.
    m_inTransaction = false;
    if (open && Reachable())
        Run(QStringLiteral("ROLLBACK"));
}

bool PgConnection::InTransaction() const { return m_inTransaction; }

// A transaction a statement of its own began or ended (BEGIN, COMMIT in a block) is the
// session's as much as one Begin() made, as the embedded engine reads its own state.
void PgConnection::noteTransaction()
{
    // A transaction in error still counts as open, since it needs a ROLLBACK. An unknown status
    // means the connection is bad, and the flag is left for raise to settle.
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    if (status != PQTRANS_UNKNOWN)
        m_inTransaction = status != PQTRANS_IDLE;
}

void PgConnection::EnableRole(const QString &role)
{
    RequireRole(role);
    // A quoted identifier keeps its case, while the server folds unquoted names to lower case when
    // a role is created: "VENDAS" has to be sent as "vendas".
    const QString name = role.toLower();
    // SET ROLE takes no bound parameter, so the name is quoted into the text. The buffer belongs
    // to libpq and must go back through PQfreemem.
    const std::unique_ptr<char, decltype(&PQfreemem)> quoted(
        PQescapeIdentifier(m_conn, name.toUtf8().constData(), size_t(name.toUtf8().size())), &PQfreemem);
    if (!quoted)
        raise(QStringLiteral("SET ROLE"), {}, QString::fromUtf8(PQerrorMessage(m_conn)));
    Run(QStringLiteral("SET ROLE ") + QString::fromUtf8(quoted.get()));
    // Recorded only once the server has accepted the role, because Another enables it again on the
    // new session.
    m_role = role;
}

std::unique_ptr<PgConnection> PgConnection::Another() const
{
    if (!Reachable())
        throw ServerError(ServerFault::LostBefore, {m_address.Shown(), m_address.user, {}, {}, false});
    const char *password = PQpass(m_conn);
    // The new session shares nothing with this one: it has its own transaction, prepared names and
    // cache of declared types.
    auto other = std::make_unique<PgConnection>(m_address, password ? QString::fromUtf8(password) : QString());
    if (!m_role.isEmpty())
        other->EnableRole(m_role);
    return other;
}

void PgConnection::RequireRole(const QString &role)
{
    const QString name = role.toLower();
    // session_user stays the login user after SET ROLE, so the check still holds when another role
    // is already enabled. Looking the role up in pg_roles makes an unknown name answer false
    // instead of raising a server error.
    const EngineRows granted = Run(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = $1 "
                                                  "AND pg_has_role(session_user, r.oid, 'MEMBER'))"),
                                   {name});
    // The boolean arrives as the integer 1 or 0, which toBool reads.
    if (granted.rows.empty() || !granted.rows.front().front().toBool())
        throw EDatabaseError(QStringLiteral("O usuário %1 não recebeu o papel %2 no servidor de banco de dados %3: peça ao "
                                            "administrador do banco que o conceda (GRANT %2 TO %1).")
                                 .arg(m_address.user, role.toUpper(), m_address.Shown()));
}

} // namespace db
