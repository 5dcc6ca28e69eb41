#pragma once
// A PostgreSQL server of one test's own, started by scripts/test-server in a folder of its
// own, for a test that restarts it while a station works on it: the run's shared server
// (QUIRA_TEST_POSTGRES) is left alone. Stopped, and its folder removed, at the end.
//
//   quira::test::PrivateServer server;
//   ASSERT_TRUE(server.started()) << server.failure().toStdString();
//   const QString url = server.createDatabase(QStringLiteral("envio"));

#include "platform/db/server_address.h"

#include <QString>

namespace quira::test {

class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    bool started() const { return m_failure.isEmpty(); }
    // What scripts/test-server said when it could not start the server.
    const QString &failure() const { return m_failure; }

    // An empty database of that name, as `user` reaches it.
    QString createDatabase(const QString &name, const QString &user = QStringLiteral("quira_admin"));
    QString url(const QString &database, const QString &user = QStringLiteral("quira_admin")) const;
    db::ServerAddress address(const QString &database, const QString &user = QStringLiteral("quira_admin")) const;

    // Stopped as an administrator stops it (every connection ended, nothing left half-done)
    // and started again on the same socket; false, with failure() saying why, when it did not
    // come back.
    bool restart();

private:
    QString m_dir;
    QString m_failure;
};

} // namespace quira::test
