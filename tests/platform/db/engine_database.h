#pragma once
// A connection of a data layer test on either engine: a database file of the test's own
// or a database of its own on the test server, its statements going as they are written
// (what such a test looks at is the connection and its fetching, not a dialect).

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "tests/support/test_server.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace quira::test {

class AsWritten : public db::Dialect {
public:
    void Attach(sqlite3 *) override {}
    db::Translation Translate(sqlite3 *, const QString &sql) override { return {sql, {}, {}, {}, {}}; }
};

// Points `database` at the engine's database (`file` in `folder` for the embedded one) and
// gives it the dialect that changes nothing; the caller opens it.
inline void aimAtEngine(db::TDatabase &database, Engine engine, std::optional<ServerDatabase> &server,
                        const QTemporaryDir &folder, const QString &file)
{
    if (engine == Engine::PostgreSQL) {
        server.emplace();
        database.Params.SetText(QStringLiteral("PATH=") + server->url());
    } else {
        database.Params.SetText(QStringLiteral("PATH=") + folder.filePath(file));
    }
    database.SetDialect(std::make_shared<AsWritten>());
}

} // namespace quira::test
