#pragma once
// A fresh in-memory database for a test: the dialect installed, every schema script of
// the source tree run (demo rows when asked), then the test's own SQL, under the name
// "Data_Base" (or another). The connection is closed and unregistered at the end.
// In the run on the server (QUIRA_TEST_ENGINE=postgresql) the database is one of its own
// on the test server instead, made from the same scripts and dropped at the end.
//
//   quira::test::DbFixture db({"insert into QUIRA.CONFIG_QUIRA (VALIDAR_CNPJ_CPF) values (1)"});
//   db::TQuery q("Data_Base");

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace quira::test {

class ServerDatabase;

// First column of the first row of a select on any connection (Null when none).
QVariant firstValue(db::TDatabase &database, const QString &sql);
// Every row of a select on any connection, its columns as text joined by a blank.
QStringList rowsOf(db::TDatabase &database, const QString &sql);

struct DbFixtureOptions {
    bool withDemo = false;
    QString databaseName = QStringLiteral("Data_Base");
    // Statements run after the schema, each one on its own (";"-split scripts allowed).
    QStringList extraSql;
    // A database file made on first use, for a test that hands it to quira-host; empty
    // keeps the database in memory.
    QString file = {};
};

class DbFixture {
public:
    explicit DbFixture(const QStringList &extraSql = {});
    explicit DbFixture(const DbFixtureOptions &options);
    ~DbFixture();

    db::TDatabase &database() { return *m_database; }
    // Runs statements (a ";"-separated script allowed).
    void exec(const QString &sql);
    // First column of the first row (Null when none).
    QVariant value(const QString &sql);
    // Number of rows of a select.
    int count(const QString &sql);

    // The folder of the source tree's schema scripts.
    static QString schemaDir();

private:
    // Before the connection, so that the connection closes before its database goes.
    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<db::TDatabase> m_database;
};

} // namespace quira::test
