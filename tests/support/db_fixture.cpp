/*
 * Builds a test's database in one of three places: the file named in the options, the test server
 * when the run is on it, or memory. The schema goes in first and the test's own SQL last, so that
 * SQL can rely on the tables. The reading helpers each open a query of their own on the
 * connection.
 */
#include "tests/support/db_fixture.h"

#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"

#include <stdexcept>

namespace quira::test {

DbFixture::DbFixture(const QStringList &extraSql) : DbFixture(DbFixtureOptions{false, QStringLiteral("Data_Base"), extraSql}) {}

DbFixture::DbFixture(const DbFixtureOptions &options) : m_database(std::make_unique<db::TDatabase>())
{
    ora::Install();
    m_database->SetDatabaseName(options.databaseName);
    // A named file wins over the server: with `file` set, the database is that file even in a run
    // on the server.
    if (options.file.isEmpty() && testsRunOnServer()) {
        // Falling back to memory here would let a run meant for the server pass on another engine.
        if (!haveTestServer())
            throw std::runtime_error("sem servidor PostgreSQL de teste (QUIRA_TEST_POSTGRES; scripts/test o inicia)");
        m_server = std::make_unique<ServerDatabase>(options.withDemo ? ServerContents::Demo : ServerContents::Schema);
        ora::OpenOrCreateOnServer(*m_database, m_server->url(), schemaDir(), options.withDemo);
        // The session works as the stand-in's one account, QUIRA, as a database in memory
        // does: the run's login is the server's superuser, whom no row of the demo names.
        ora::SessionOf(*m_database).setUserName(QStringLiteral("QUIRA"));
    } else if (options.file.isEmpty())
        ora::OpenInMemory(*m_database, ora::ReadSchemaScripts(schemaDir(), options.withDemo));
    else
        ora::OpenOrCreate(*m_database, options.file, schemaDir(), options.withDemo);
    for (const QString &sql : options.extraSql)
        exec(sql);
}

// Defaulted here and not in the header, where ServerDatabase is only declared and unique_ptr could
// not delete it.
DbFixture::~DbFixture() = default;

QString DbFixture::schemaDir() { return sourcePath(u"schema"); }

void DbFixture::exec(const QString &sql)
{
    for (const QString &statement : ora::SplitStatements(sql))
        m_database->Execute(statement);
}

QVariant firstValue(db::TDatabase &database, const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(sql);
    q.Open();
    // No row gives an invalid QVariant, for which isNull() holds, and the fields are then left
    // unread.
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

QStringList rowsOf(db::TDatabase &database, const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(sql);
    q.Open();
    QStringList all;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row << q.Fields[i]->AsString();
        // A row of 7 and ANA becomes "7 ANA"; a blank inside a value looks the same as the one
        // between columns.
        all << row.join(QLatin1Char(' '));
    }
    return all;
}

QVariant DbFixture::value(const QString &sql) { return firstValue(*m_database, sql); }

int DbFixture::count(const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(m_database.get());
    q.SQL.SetText(sql);
    q.Open();
    return q.RecordCount();
}

} // namespace quira::test
