// The connection interface behaves the same on the embedded engine and on the server.

#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/sqlite_connection.h"
#include "tests/support/test_server.h"

#include <QDate>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using quira::test::Engine;

// Gives each test an empty database on the engine named by the parameter, in memory for SQLite, so
// tests can all call their table T.
class EngineConnection : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::SQLite) {
            m_connection = std::make_unique<db::SqliteConnection>(QStringLiteral(":memory:"));
            return;
        }
        QUIRA_NEEDS_TEST_SERVER();
        m_server.emplace();
        m_connection = std::make_unique<db::PgConnection>(m_server->address());
    }
    db::Connection &connection() { return *m_connection; }
    // The table name is joined into the text because a bound value cannot stand for a name.
    // COUNT(*) gives one row even for an empty table, so front() has something to read.
    qint64 countOf(const QString &table)
    {
        return connection().Run(QStringLiteral("SELECT COUNT(*) FROM ") + table).rows.front().front().toLongLong();
    }

    // Declared before the connection so that it is destroyed after it: the connection closes
    // before its database goes.
    std::optional<quira::test::ServerDatabase> m_server;
    std::unique_ptr<db::Connection> m_connection;
};

TEST_P(EngineConnection, ValuesGoInAndComeBackAsTheyWent)
{
    connection().Run(QStringLiteral("CREATE TABLE T (N BIGINT, R DOUBLE PRECISION, S VARCHAR(40), B %1)")
                         .arg(GetParam() == Engine::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA")));
    // The length is given because the first byte is zero and would otherwise end the data at once;
    // the last byte is a single quote.
    const QByteArray bytes("\x00\x01\xff\x27", 4);
    // The integer is 2^53 + 1, which a double cannot hold, so a trip through floating point would
    // come back as 9007199254740992.
    const db::EngineRows inserted = connection().Run(QStringLiteral("INSERT INTO T (N, R, S, B) VALUES ($1, $2, $3, $4)"),
                                                     {qint64(9007199254740993), 1234.5678, QStringLiteral("Pão d'água"), bytes});
    EXPECT_EQ(inserted.changed, 1);
    connection().Run(QStringLiteral("INSERT INTO T (N, R, S, B) VALUES ($1, $2, $3, $4)"), {QVariant(), QVariant(), QString(""), QVariant()});

    // By default SQLite sorts nulls first and PostgreSQL last; saying it outright makes rows[0]
    // the null row on both.
    const db::EngineRows rows = connection().Run(QStringLiteral("SELECT N, R, S, B FROM T ORDER BY N NULLS FIRST"));
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.columns.join(QLatin1Char(',')).toUpper(), QStringLiteral("N,R,S,B"));
    const QVariantList &empty = rows.rows[0];
    const QVariantList &first = rows.rows[1];
    EXPECT_EQ(first[0].toLongLong(), qint64(9007199254740993));
    EXPECT_DOUBLE_EQ(first[1].toDouble(), 1234.5678);
    EXPECT_EQ(first[2].toString(), QStringLiteral("Pão d'água"));
    EXPECT_EQ(first[3].toByteArray(), bytes);
    for (const QVariant &v : empty)
        EXPECT_TRUE(v.isNull()) << "an empty text is Null, as on the server the module came from";
}

TEST_P(EngineConnection, EachValueGoesWhereItsNumberStands)
{
    // $2 appears before $1 on purpose: binding in order of appearance would give a-b.
    const db::EngineRows rows = connection().Run(QStringLiteral("SELECT CAST($2 AS VARCHAR(10)) || '-' || CAST($1 AS VARCHAR(10))"), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(rows.rows.front().front().toString(), QStringLiteral("b-a"));
}

TEST_P(EngineConnection, ARolledBackTransactionLeavesNothingAndACommittedOneStays)
{
    connection().Run(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    connection().Begin();
    EXPECT_TRUE(connection().InTransaction());
    connection().Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {1});
    connection().Rollback();
    EXPECT_FALSE(connection().InTransaction());
    EXPECT_EQ(countOf(QStringLiteral("T")), 0);

    connection().Begin();
    connection().Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {2});
    connection().Commit();
    EXPECT_EQ(countOf(QStringLiteral("T")), 1);
}

TEST_P(EngineConnection, AStatementRefusedInATransactionLeavesNothingOfIt)
{
    connection().Run(QStringLiteral("CREATE TABLE T (N INTEGER NOT NULL)"));
    connection().Begin();
    connection().Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {1});
    try {
        connection().Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {QVariant()});
        FAIL() << "a Null went into a column that takes none";
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("INSERT INTO T (N) VALUES ($1)"))) << e.Message().toStdString();
    }
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back, so
    // this must come before the count. On SQLite the failed insert undoes only itself, and it is
    // the rollback that removes the first row.
    connection().Rollback();
    EXPECT_EQ(countOf(QStringLiteral("T")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineConnection, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         quira::test::engineName);

} // namespace
