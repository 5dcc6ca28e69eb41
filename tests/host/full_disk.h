#pragma once
// A database that refuses every new row of a table as a full disk refuses it, staged in
// each engine's own terms: on a database file a trigger raising the embedded engine's
// "database or disk is full"; on a server a trigger raising the server's own disk_full,
// made by its administrator, who owns the tables (a station's user does not).

#include "host/host_session.h"
#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"

#include <QString>

namespace quira::test {

inline void refuseInserts(host::HostSession &session, const ServerDatabase *server, const QString &table)
{
    if (server) {
        db::PgConnection admin(server->address());
        admin.Run(QStringLiteral("CREATE OR REPLACE FUNCTION quira_ora.disco_cheio() RETURNS trigger LANGUAGE plpgsql AS"
                                 " $$ BEGIN RAISE EXCEPTION 'could not extend file' USING ERRCODE = 'disk_full'; END $$"));
        admin.Run(QStringLiteral("CREATE TRIGGER tg_disco_cheio BEFORE INSERT ON %1 FOR EACH ROW"
                                 " EXECUTE FUNCTION quira_ora.disco_cheio()").arg(table));
        return;
    }
    session.database().Execute(QStringLiteral("create trigger TG_DISCO_CHEIO before insert on %1"
                                              " begin select raise(abort, 'database or disk is full'); end").arg(table));
}

inline void allowInserts(host::HostSession &session, const ServerDatabase *server, const QString &table)
{
    if (server) {
        db::PgConnection(server->address()).Run(QStringLiteral("DROP TRIGGER IF EXISTS tg_disco_cheio ON %1").arg(table));
        return;
    }
    session.database().Execute(QStringLiteral("drop trigger if exists TG_DISCO_CHEIO"));
}

// What the refusal says, as the host's messages quote it.
inline QString fullDiskCause(host::HostSession &session)
{
    if (session.database().Server())
        return QStringLiteral("Não há espaço livre no disco do servidor de banco de dados %1: as alterações não foram gravadas.")
            .arg(session.shownDatabase());
    return QStringLiteral("database or disk is full");
}

} // namespace quira::test
