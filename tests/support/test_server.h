#pragma once
// The PostgreSQL server the test command started for the run (QUIRA_TEST_POSTGRES names
// it: scripts/test-server), and a database of its own on it for one test, dropped at the
// end. Without a server the tests that need one are skipped, saying so.
//
//   QUIRA_NEEDS_TEST_SERVER();
//   quira::test::ServerDatabase server;
//   db::PgConnection connection(server.address());

#include "platform/db/server_address.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace quira::test {

// The engines a test of the data layer runs on, a case of its table each.
enum class Engine { SQLite, PostgreSQL };
inline std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

bool haveTestServer();
// The run's server as its superuser (quira_admin) on its first database.
db::ServerAddress testServerAddress();

// What a test's server database holds when it is handed over: nothing, the module's
// schema, or the schema with the demo rows (copied from a model database the run makes
// once, which is much quicker than running the scripts again for every test).
enum class ServerContents { Empty, Schema, Demo };

class ServerDatabase {
public:
    explicit ServerDatabase(ServerContents contents = ServerContents::Empty);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    const QString &name() const { return m_name; }
    // This database as `user` (the superuser by default).
    db::ServerAddress address(const QString &user = QStringLiteral("quira_admin")) const;
    // The same as a connection's PATH takes it.
    QString url(const QString &user = QStringLiteral("quira_admin")) const;

private:
    QString m_name;
};

} // namespace quira::test

// Whether this run puts the tests' own databases on the server (QUIRA_TEST_ENGINE=
// postgresql: the second run of the suites that touch the database) rather than in memory.
namespace quira::test {
bool testsRunOnServer();
}

#define QUIRA_NEEDS_TEST_SERVER()                                                                             \
    do {                                                                                                      \
        if (!quira::test::haveTestServer())                                                                   \
            GTEST_SKIP() << "sem servidor PostgreSQL de teste (QUIRA_TEST_POSTGRES; scripts/test o inicia)";  \
    } while (0)
