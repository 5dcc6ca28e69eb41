/*
 * Makes a database refuse chosen writes by putting a trigger on the table, and drops that trigger
 * again. Server() chooses the engine: a connection means PostgreSQL, null means the SQLite handle.
 * The names are fixed, so one refusal is meant to stand at a time: on the server a second call
 * replaces the function an earlier trigger runs, condition and message included. allowWrites needs
 * the same table, since a PostgreSQL trigger is dropped by table.
 */
#include "tests/support/refused_writes.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"

#include <sqlite3.h>

namespace quira::test {

namespace {

// The server's table of an Oracle name: the schema's own, else the session's table of a
// global temporary one.
QString serverTable(db::PgConnection &server, const QString &table)
{
    const QString name = table.toLower();
    // to_regclass gives null for an unknown name instead of an error, so a missing table is an
    // answer here and not a failed statement.
    const db::EngineRows found = server.Run(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {name});
    if (!found.rows.empty() && found.rows.front().front().toBool())
        return name;
    // QUIRA_FIN.TITULO_RECEBER, when not found as quira_fin.titulo_receber, becomes
    // pg_temp.quira_fin_titulo_receber.
    return QStringLiteral("pg_temp.") + QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString quotedText(const QString &text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

} // namespace

void refuseWrites(db::TDatabase &database, const QString &event, const QString &table, const QString &condition,
                  const QString &message)
{
    // IF and WHEN both need an expression, so no condition becomes one that every row meets.
    const QString when = condition.isEmpty() ? QStringLiteral("true") : condition;
    if (db::PgConnection *server = database.Server()) {
        // A BEFORE trigger that returns null skips the row without an error. NEW is null in a
        // DELETE, so OLD is returned there to let the rows outside the condition go.
        server->Run(QStringLiteral("CREATE OR REPLACE FUNCTION quira_ora.quira_recusa_escrita() RETURNS trigger LANGUAGE plpgsql AS"
                                   " $$ BEGIN IF %1 THEN RAISE EXCEPTION %2; END IF;"
                                   " IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                        .arg(when, quotedText(message)));
        server->Run(QStringLiteral("CREATE TRIGGER quira_recusa_escrita BEFORE %1 ON %2 FOR EACH ROW"
                                   " EXECUTE FUNCTION quira_ora.quira_recusa_escrita()")
                        .arg(event, serverTable(*server, table)));
        return;
    }
    // The quotes take the dotted name whole, as one SQLite table name. A TEMP trigger lives in
    // this connection alone, so writes from another connection are not refused.
    const QByteArray sql = QStringLiteral("CREATE TEMP TRIGGER QUIRA_RECUSA_ESCRITA BEFORE %1 ON \"%2\" WHEN %3"
                                          " BEGIN SELECT RAISE(ABORT, %4); END")
                               .arg(event, table, when, quotedText(message))
                               .toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(database.Handle(), sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's memory: it is copied, then freed, before the throw leaves the
        // function.
        const QString why = QString::fromUtf8(error ? error : "?");
        sqlite3_free(error);
        throw db::EDatabaseError(why);
    }
}

void allowWrites(db::TDatabase &database, const QString &table)
{
    if (db::PgConnection *server = database.Server()) {
        server->Run(QStringLiteral("DROP TRIGGER quira_recusa_escrita ON %1").arg(serverTable(*server, table)));
        return;
    }
    sqlite3_exec(database.Handle(), "DROP TRIGGER temp.QUIRA_RECUSA_ESCRITA", nullptr, nullptr, nullptr);
}

} // namespace quira::test
