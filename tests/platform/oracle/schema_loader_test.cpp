#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/schema_loader.h"
#include "tests/support/db_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SchemaLoader, SplitsOnSemicolonsOutsideQuotesCommentsAndBlocks)
{
    const QString script = QStringLiteral(
        "-- a; comment\n"
        "INSERT INTO T VALUES ('a;b');\n"
        "/* x; y */ INSERT INTO T VALUES (\"c;d\");\n"
        "BEGIN PKG.A(1); PKG.B(2); END;\n"
        "CREATE TRIGGER TR AFTER INSERT ON T BEGIN UPDATE T SET X = CASE WHEN 1 THEN 2 END; END;\n"
        "SELECT 1 FROM DUAL");
    const QStringList parts = ora::SplitStatements(script);
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0], QStringLiteral("-- a; comment\nINSERT INTO T VALUES ('a;b')"));
    EXPECT_EQ(parts[1], QStringLiteral("/* x; y */ INSERT INTO T VALUES (\"c;d\")"));
    EXPECT_EQ(parts[2], QStringLiteral("BEGIN PKG.A(1); PKG.B(2); END;"));
    EXPECT_EQ(parts[3], QStringLiteral("CREATE TRIGGER TR AFTER INSERT ON T BEGIN UPDATE T SET X = CASE WHEN 1 THEN 2 END; END;"));
    EXPECT_EQ(parts[4], QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_TRUE(ora::SplitStatements(QStringLiteral("  -- only a comment\n")).isEmpty());
}

TEST(SchemaLoader, RunsScriptsInNumericOrderDemoLast)
{
    db::TDatabase database(QStringLiteral("Carga"));
    ora::OpenInMemory(database, {
        {QStringLiteral("demo/010_linhas.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (3);")},
        {QStringLiteral("100_segunda.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (2);")},
        {QStringLiteral("020_primeira.sql"), QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER);\nINSERT INTO QUIRA.T VALUES (1);")},
    });
    db::TQuery q(QStringLiteral("carga"));
    q.SQL.SetText(QStringLiteral("SELECT GROUP_CONCAT(N) FROM QUIRA.T"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("1,2,3"));
}

TEST(SchemaLoader, FailingStatementLeavesNothingAndNamesScriptAndStatement)
{
    db::TDatabase database(QStringLiteral("Carga"));
    try {
        ora::OpenInMemory(database, {
            {QStringLiteral("010_a.sql"), QStringLiteral("CREATE TABLE QUIRA.A (N INTEGER);")},
            {QStringLiteral("020_b.sql"), QStringLiteral("INSERT INTO QUIRA.A VALUES (1);\nINSERT INTO QUIRA.NENHUMA VALUES (1);")},
        });
        FAIL();
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("020_b.sql")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("INSERT INTO QUIRA.NENHUMA")));
    }
    db::TQuery q(QStringLiteral("Carga"));
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 0);
}

TEST(SchemaLoader, OpenOrCreateBuildsOnceThenReopens)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    {
        db::TDatabase database(QStringLiteral("Host"));
        ora::OpenOrCreate(database, file, quira::test::DbFixture::schemaDir(), true);
        db::TQuery q(QStringLiteral("Host"));
        q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
        q.Open();
        EXPECT_FALSE(q.IsEmpty());
        database.Execute(QStringLiteral("UPDATE QUIRA_FIS.EMPRESA SET NOME_FANTASIA = 'Mudou'"));
    }
    db::TDatabase again(QStringLiteral("Host"));
    ora::OpenOrCreate(again, file, quira::test::DbFixture::schemaDir(), true);
    db::TQuery q(QStringLiteral("Host"));
    q.SQL.SetText(QStringLiteral("SELECT NOME_FANTASIA FROM QUIRA_FIS.EMPRESA"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("Mudou"));
}

TEST(SchemaLoader, FailedBuildLeavesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("novo.db"));
    db::TDatabase database(QStringLiteral("Host"));
    EXPECT_THROW(ora::OpenOrCreate(database, file, {{QStringLiteral("010_x.sql"), QStringLiteral("CREATE TABLE (;")}}),
                 db::EDatabaseError);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(database.Connected());
}
