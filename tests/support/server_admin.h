#pragma once
// A test's own connection to a database on the server, beside the station programs it
// watches there: it sets rows, reads what the stations recorded, and ends their backends.

#include "platform/db/pg_connection.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace quira::test {

class ServerAdmin {
public:
    explicit ServerAdmin(const db::ServerAddress &address)
        : m_address(address), m_connection(std::make_unique<db::PgConnection>(address))
    {
    }

    // Again after the server was restarted under the connection.
    void reconnect() { m_connection = std::make_unique<db::PgConnection>(m_address); }

    void exec(const QString &sql, const QVariantList &values = {}) { m_connection->Run(sql, values); }
    // The first column of the first row, empty when there is none.
    QString value(const QString &sql, const QVariantList &values = {})
    {
        const db::EngineRows rows = m_connection->Run(sql, values);
        return rows.rows.empty() ? QString() : rows.rows.front().front().toString();
    }
    // The backends of the stations on the database, the test's own left out.
    void endStations()
    {
        exec(QStringLiteral("select pg_terminate_backend(pid, 30000) from pg_stat_activity"
                            " where datname = current_database() and pid <> pg_backend_pid()"));
    }

private:
    db::ServerAddress m_address;
    std::unique_ptr<db::PgConnection> m_connection;
};

} // namespace quira::test
