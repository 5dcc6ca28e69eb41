#pragma once
// Builds a database from SQL scripts and brings an older one up to date. A scripts
// folder with a "manifest.txt" lists its scripts in the order they are applied, the demo
// ones as "demo/NNN_name.sql"; an entry's place in that list is its version, and a
// database keeps the number of entries it has applied in PRAGMA user_version. Without a
// manifest every "NNN_name.sql" runs in numeric order, then the demo scripts. The
// statements of a script are split on ';' outside quotes, comments and BEGIN...END
// blocks, translated as any statement is, and run inside one transaction: a failing
// statement leaves nothing and raises EDatabaseError naming the script and the statement.

#include "platform/db/errors.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db { class TDatabase; }

namespace ora {

struct SchemaScript {
    QString name;   // "010_sessao.sql", or "demo/010_empresa.sql" for a demo script
    QString text;
    int version = 0; // place in the manifest, from 1; 0 for a script outside any manifest
};

// What a manifest says: its entries in order, and how many of them a database that
// carries no version was built from (the tree that came before versions).
struct SchemaManifest {
    QStringList entries;
    int unversionedBase = 0;
};

// Reads `schemaDir`/manifest.txt: one script path a line, "#" comments, and a line
// "@sem-versao" after the entries that an unversioned database already holds. Raises
// EDatabaseError for a listed script that is missing, a script on disk that is not
// listed, or an entry listed twice. An empty manifest when the folder has none.
SchemaManifest ReadSchemaManifest(const QString &schemaDir);

QStringList SplitStatements(const QString &script);

// Scripts of `schemaDir` (a folder or a Qt resource path such as ":/schema"), and those
// of `schemaDir`/demo when `withDemo`: in the manifest's order when there is one.
std::vector<SchemaScript> ReadSchemaScripts(const QString &schemaDir, bool withDemo);

// Runs versioned scripts in their manifest order, others in the order of their leading
// numbers with the demo scripts ("demo/...") after all the others.
void LoadSchema(db::TDatabase &database, const std::vector<SchemaScript> &scripts);

// The version a connected database carries (PRAGMA user_version).
int SchemaVersion(db::TDatabase &database);
void LoadSchemaDir(db::TDatabase &database, const QString &schemaDir, bool withDemo);

// The host's one call: connects `database` to `file`; a file that stands and is not an
// SQLite database (empty, a folder, any other file) raises EDatabaseError and is left as
// it is; when the file does not exist it is first built from the scripts (into a temporary file renamed at the end, so a failure
// leaves no half-built database); when it carries an older version than the folder's
// manifest, the entries added since run in one transaction, its rows kept, before
// `database` connects. AfterConnect runs as on any own connection.
// A `file` that is a server's address ("postgresql://...") opens that server's database as
// OpenOrCreateOnServer does.
void OpenOrCreate(db::TDatabase &database, const QString &file, const QString &schemaDir, bool withDemo);
void OpenOrCreate(db::TDatabase &database, const QString &file, const std::vector<SchemaScript> &scripts);

// The same for a database on a server (`address`: "postgresql://..."): a database without
// the module's schema gets it, one of an older version the entries added since, in one
// transaction whichever station comes first (the others wait for it and find it done);
// the version is kept on the server.
void OpenOrCreateOnServer(db::TDatabase &database, const QString &address, const QString &schemaDir, bool withDemo);

// `error` raised by one of the system's own statements on its database `file`: where the
// engine found no table or column of that name, the database lacks what its version holds
// (damaged, or changed by another program), told so in Portuguese without the statement
// or the engine's English; any other error as it is.
db::EDatabaseError OnTheSystemsTables(const QString &file, const db::EDatabaseError &error);

// Connects `database` to a new in-memory database built from the scripts.
void OpenInMemory(db::TDatabase &database, const std::vector<SchemaScript> &scripts);

} // namespace ora
