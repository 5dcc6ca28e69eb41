#include "platform/oracle/pg_schema.h"

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/pg_functions.h"
#include "platform/oracle/pg_translator.h"

#include <QRegularExpression>

#include <algorithm>

namespace ora {

namespace {

db::PgConnection &server(db::TDatabase &database) { return *database.Server(); }

QVariant first(db::TDatabase &database, const QString &sql, const QVariantList &values = {})
{
    const db::EngineRows rows = server(database).Run(sql, values);
    return rows.rows.empty() || rows.rows.front().isEmpty() ? QVariant() : rows.rows.front().front();
}

// The Oracle name of the table a session definition makes ("pg_temp.quira_clausula_in"
// back to "QUIRA.CLAUSULA_IN"): the first underscore after a known owner's name.
// Makes a session definition on this session. A session table is made by the login,
// before the module's role is enabled, and is then worked on through that role: it is
// open to every role, no other session seeing it in any case.
void makeForSession(db::TDatabase &database, const QString &definition)
{
    server(database).Run(definition);
    static const QRegularExpression table(QStringLiteral("^CREATE TEMP TABLE IF NOT EXISTS (\\w+)"));
    if (const QRegularExpressionMatch m = table.match(definition); m.hasMatch())
        server(database).Run(QStringLiteral("GRANT ALL ON TABLE pg_temp.%1 TO PUBLIC").arg(m.captured(1)));
}

QString oracleNameOf(const QString &definition)
{
    static const QRegularExpression made(QStringLiteral("^CREATE TEMP TABLE IF NOT EXISTS (\\w+)"));
    const QRegularExpressionMatch m = made.match(definition);
    if (!m.hasMatch())
        return QString();
    const QString flat = m.captured(1).toUpper();
    QStringList owners = KnownSchemas();
    // QUIRA_FIN_X is QUIRA_FIN's X, not QUIRA's FIN_X.
    std::sort(owners.begin(), owners.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &owner : owners)
        if (flat.startsWith(owner + QLatin1Char('_')))
            return owner + QLatin1Char('.') + flat.mid(owner.size() + 1);
    return flat;
}

} // namespace

bool ServerPrepared(db::TDatabase &database)
{
    return !first(database, QStringLiteral("SELECT to_regclass('quira_ora.schema_version')")).isNull();
}

void PrepareServer(db::TDatabase &database)
{
    if (ServerPrepared(database))
        return;
    server(database).RunScript(detail::OracleFunctionsScript());
    for (const QString &owner : KnownSchemas())
        server(database).Run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + owner.toLower());
    server(database).RunScript(detail::StoredRoutinesScript());
    server(database).RunScript(detail::ReceiptListsScript());
}

int ServerSchemaVersion(db::TDatabase &database)
{
    if (!ServerPrepared(database))
        return 0;
    return first(database, QStringLiteral("SELECT MAX(version) FROM quira_ora.schema_version")).toInt();
}

void SetServerSchemaVersion(db::TDatabase &database, int version)
{
    server(database).Run(QStringLiteral("UPDATE quira_ora.schema_version SET version = $1"), {version});
}

void HoldSchemaLock(db::TDatabase &database)
{
    // One number for the module's schema work on this database, whichever station does it.
    server(database).Run(QStringLiteral("SELECT pg_advisory_xact_lock(7210090)"));
}

void KeepSessionDefinition(db::TDatabase &database, const QString &definition)
{
    server(database).Run(QStringLiteral("INSERT INTO quira_ora.session_object (definition) VALUES ($1) ON CONFLICT DO NOTHING"),
                         {definition});
    makeForSession(database, definition);
    server(database).Run(QStringLiteral("SELECT set_config('quira.session_tables', '1', false)"));
}

void KeepHandOverRowsInSession(db::TDatabase &database)
{
    KeepSessionDefinition(database, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS quira_quira_session "
                                                   "(name varchar, c_value varchar, n_value numeric)"));
    AddSessionTableName(QStringLiteral("QUIRA.QUIRA_SESSION"));
}

void GrantToModuleRole(db::TDatabase &database)
{
    if (first(database, QStringLiteral("SELECT to_regrole('quira_user')")).isNull())
        return;
    QStringList schemas{QStringLiteral("quira_ora")};
    for (const QString &owner : KnownSchemas())
        schemas << owner.toLower();
    for (const QString &s : schemas) {
        server(database).Run(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO quira_user").arg(s));
        server(database).Run(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO quira_user").arg(s));
        server(database).Run(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO quira_user").arg(s));
    }
}

void AttachServerSession(db::TDatabase &database)
{
    server(database).Run(QStringLiteral("SET search_path = quira_ora, pg_catalog, public"));
    if (!ServerPrepared(database))
        return;
    const db::EngineRows kept = server(database).Run(QStringLiteral("SELECT definition FROM quira_ora.session_object ORDER BY id"));
    // A session handed to another side (the host's to the library) has its tables made
    // already, by a role that may not be the one now current: they are only named here.
    const bool made = first(database, QStringLiteral("SELECT current_setting('quira.session_tables', true)")).toString()
                      == QLatin1String("1");
    for (const QVariantList &row : kept.rows) {
        const QString definition = row.front().toString();
        if (const QString name = oracleNameOf(definition); !name.isEmpty())
            AddSessionTableName(name);
        if (!made)
            makeForSession(database, definition);
    }
    server(database).Run(QStringLiteral("SELECT set_config('quira.session_tables', '1', false)"));
}

} // namespace ora
