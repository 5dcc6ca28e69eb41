#pragma once
// What a PostgreSQL server database holds for the module besides its tables: the schema
// QUIRA_ORA with the Oracle functions the server lacks and Oracle's day arithmetic, DUAL,
// the schema version and the definitions each session makes for itself (global temporary
// tables), and the owners' schemas; and what each session sets when it connects.

#include <QString>

namespace db {
class TDatabase;
}

namespace ora {

// Whether the server database was prepared for the module (QUIRA_ORA is there).
bool ServerPrepared(db::TDatabase &database);
// Creates QUIRA_ORA and the owners' schemas on a database that lacks them.
void PrepareServer(db::TDatabase &database);

// The version kept on the server (0 for a database never prepared) and its change.
int ServerSchemaVersion(db::TDatabase &database);
void SetServerSchemaVersion(db::TDatabase &database, int version);

// Waits, in the current transaction, for any other station loading or upgrading the
// schema of this server database: the second finds the work done.
void HoldSchemaLock(db::TDatabase &database);

// Keeps a definition that every session makes for itself, and makes it for this one.
void KeepSessionDefinition(db::TDatabase &database, const QString &definition);

// The rows a host leaves for the library before it hands over its connection
// (QUIRA.QUIRA_SESSION) are each session's own on a server, as the stations share the
// database: another station's start-up neither reads nor deletes them.
void KeepHandOverRowsInSession(db::TDatabase &database);

// Every table, view and sequence of the owners' schemas usable by the module's role
// QUIRA_USER (when the server has that role).
void GrantToModuleRole(db::TDatabase &database);

// The session's settings and its own tables, on connecting.
void AttachServerSession(db::TDatabase &database);

} // namespace ora
