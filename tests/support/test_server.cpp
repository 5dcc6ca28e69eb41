#include "tests/support/test_server.h"

#include "platform/db/pg_connection.h"

#include <QAtomicInt>

#include <unistd.h>

namespace quira::test {

namespace {

QString serverSetting() { return qEnvironmentVariable("QUIRA_TEST_POSTGRES"); }

// Suites of many programs run at once on the one server: a database's name tells whose.
QString freshName()
{
    static QAtomicInt next;
    return QStringLiteral("quira_t%1_%2").arg(::getpid()).arg(next.fetchAndAddRelaxed(1));
}

} // namespace

bool haveTestServer() { return !serverSetting().isEmpty(); }

db::ServerAddress testServerAddress() { return db::ParseServerAddress(serverSetting()); }

ServerDatabase::ServerDatabase() : m_name(freshName())
{
    db::PgConnection admin(testServerAddress());
    admin.Run(QStringLiteral("CREATE DATABASE ") + m_name);
}

ServerDatabase::~ServerDatabase()
{
    try {
        db::PgConnection admin(testServerAddress());
        admin.Run(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
        // The run's server goes at its end with whatever a test left on it.
    }
}

QString ServerDatabase::url(const QString &user) const
{
    const db::ServerAddress a = address(user);
    return QStringLiteral("postgresql:///%1?host=%2&user=%3").arg(a.database, a.host, a.user);
}

db::ServerAddress ServerDatabase::address(const QString &user) const
{
    db::ServerAddress a = testServerAddress();
    a.database = m_name;
    a.user = user;
    return a;
}

} // namespace quira::test
