#pragma once
// Builds a database from SQL scripts: every "NNN_name.sql" in numeric order, then the
// demo scripts of the "demo" folder in the same order when asked. The statements of a
// script are split on ';' outside quotes, comments and BEGIN...END blocks, translated as
// any statement is, and run inside one transaction: a failing statement leaves nothing
// and raises EDatabaseError naming the script and the statement.

#include <QString>
#include <QStringList>
#include <vector>

namespace db { class TDatabase; }

namespace ora {

struct SchemaScript {
    QString name;   // "010_sessao.sql", or "demo/010_empresa.sql" for a demo script
    QString text;
};

QStringList SplitStatements(const QString &script);

// Scripts of `schemaDir` (a folder or a Qt resource path such as ":/schema"), and those
// of `schemaDir`/demo after them when `withDemo`.
std::vector<SchemaScript> ReadSchemaScripts(const QString &schemaDir, bool withDemo);

// Runs the scripts in the order of their leading numbers, the demo scripts ("demo/...")
// after all the others.
void LoadSchema(db::TDatabase &database, const std::vector<SchemaScript> &scripts);
void LoadSchemaDir(db::TDatabase &database, const QString &schemaDir, bool withDemo);

// The host's one call: connects `database` to `file`; when the file does not exist it is
// first built from the scripts (into a temporary file renamed at the end, so a failure
// leaves no half-built database). AfterConnect runs as on any own connection.
void OpenOrCreate(db::TDatabase &database, const QString &file, const QString &schemaDir, bool withDemo);
void OpenOrCreate(db::TDatabase &database, const QString &file, const std::vector<SchemaScript> &scripts);

// Connects `database` to a new in-memory database built from the scripts.
void OpenInMemory(db::TDatabase &database, const std::vector<SchemaScript> &scripts);

} // namespace ora
