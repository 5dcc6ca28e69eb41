#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

TEST(Database, FoundByNameInAnyCaseAndNamesAreUnique)
{
    db::TDatabase database(QStringLiteral("Data_Base"));
    EXPECT_EQ(db::TDatabase::FindDatabase(QStringLiteral("data_base")), &database);
    EXPECT_EQ(db::TDatabase::FindDatabase(QStringLiteral("DATA_BASE")), &database);
    EXPECT_THROW(db::TDatabase(QStringLiteral("data_BASE")), db::EDatabaseError);
    EXPECT_EQ(db::TDatabase::FindDatabase(QStringLiteral("outra")), nullptr);
}

TEST(Database, ParamsFirstMatchWins)
{
    db::TDatabase database;
    database.Params.SetText(QStringLiteral("LANGUAGE=3\nDEFAULT COMPANY=2\nlanguage=1"));
    EXPECT_EQ(database.Params.Values(QStringLiteral("Language")), QStringLiteral("3"));
    EXPECT_EQ(database.Params.Values(QStringLiteral("default company")), QStringLiteral("2"));
    EXPECT_EQ(database.Params.Values(QStringLiteral("PASSWORD")), QString());
}

TEST(Database, AfterConnectRunsOnOwnConnectionOnlyAndItsFailureLeavesItClosed)
{
    ora::Install();
    int calls = 0;
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.AfterConnect = [&](db::TDatabase &d) {
        ++calls;
        d.Execute(QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER)"));
    };
    database.Open();
    EXPECT_EQ(calls, 1);
    sqlite3 *handle = database.DetachHandle();
    EXPECT_FALSE(database.Connected());
    // The detached handle still works: detaching did not close it.
    EXPECT_EQ(sqlite3_exec(handle, "INSERT INTO \"QUIRA.T\" VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    database.AdoptHandle(handle);
    EXPECT_EQ(calls, 1);
    db::TQuery q(QStringLiteral("DATA_BASE"));
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM QUIRA.T"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 1);
    database.Close();
    EXPECT_FALSE(q.Active());
    // Adopted handles are the adopter's to close.
    EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);

    db::TDatabase failing(QStringLiteral("Falha"));
    failing.AfterConnect = [](db::TDatabase &d) { d.Execute(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY errada")); };
    EXPECT_THROW(failing.Open(), db::EDatabaseError);
    EXPECT_FALSE(failing.Connected());
}

TEST(Database, TransactionsAndClosingDataSets)
{
    ora::Install();
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.Open();
    database.Execute(QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER)"));
    EXPECT_FALSE(database.InTransaction());
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    EXPECT_THROW(database.StartTransaction(), db::EDatabaseError);
    database.Execute(QStringLiteral("INSERT INTO QUIRA.T VALUES (1)"));
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_THROW(database.Commit(), db::EDatabaseError);
    database.StartTransaction();
    database.Execute(QStringLiteral("INSERT INTO QUIRA.T VALUES (2)"));
    database.Commit();

    db::TQuery a(QStringLiteral("Data_Base"));
    a.SQL.SetText(QStringLiteral("SELECT N FROM QUIRA.T"));
    a.Open();
    EXPECT_EQ(a.Fields[0]->AsInteger(), 2);
    EXPECT_EQ(database.DataSetCount(), 1);
    database.CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(database.DataSetCount(), 0);
}

TEST(Database, RollbackKeepsTheRowsOfAnOpenQuery)
{
    ora::Install();
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.Open();
    database.Execute(QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER)"));
    database.Execute(QStringLiteral("WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 2000)"
                                    " INSERT INTO QUIRA.T SELECT I FROM S"));
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT N FROM QUIRA.T ORDER BY N"));
    q.Open();
    database.StartTransaction();
    database.Execute(QStringLiteral("DELETE QUIRA.T WHERE N > 10"));
    database.Rollback();
    q.Last();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 2000);
    EXPECT_EQ(q.RecordCount(), 2000);
}

// A query kept longer than the connection it ran on (a screen's query, a connection of a
// test or of a verb): whether it was open or closed when the connection went, it neither
// runs on it again nor reaches it when it goes itself.
TEST(Database, AQueryOutlivesTheConnectionItRanOn)
{
    for (const bool openWhenItGoes : {true, false}) {
        SCOPED_TRACE(openWhenItGoes ? "open" : "closed");
        db::TQuery query;
        query.SetDatabaseName(QStringLiteral("Curta"));
        query.SQL.Add(QStringLiteral("select 1 as UM"));
        auto database = std::make_unique<db::TDatabase>(QStringLiteral("Curta"));
        database->Params.Add(QStringLiteral("PATH=:memory:"));
        query.Open();
        EXPECT_EQ(query.FieldByName(QStringLiteral("UM"))->AsInteger(), 1);
        if (!openWhenItGoes)
            query.Close();
        database.reset();
        EXPECT_FALSE(query.Active());
        EXPECT_THROW(query.Open(), db::EDatabaseError);
    }
}

// A database in memory names no file, however it came there: another connection opened
// on its name, or a file kept beside it, would be a stray file shared by every such one.
TEST(Database, ADatabaseInMemoryHasNoFilePathEvenLoadedFromAnImage)
{
    db::TDatabase plain;
    plain.SetConnected(true);
    EXPECT_TRUE(plain.FilePath().isEmpty());

    sqlite3 *source = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &source), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(source, "create table T (A integer)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_int64 size = 0;
    unsigned char *image = sqlite3_serialize(source, "main", &size, 0);
    sqlite3_close(source);
    ASSERT_NE(image, nullptr);
    db::TDatabase loaded;
    loaded.SetConnected(true);
    ASSERT_EQ(sqlite3_deserialize(loaded.Handle(), "main", image, size, size,
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
              SQLITE_OK);
    EXPECT_TRUE(loaded.FilePath().isEmpty());
}

// A file the engine cannot open names itself in the message: the engine's handle of a
// failed open names no file, which read as a database "em memória".
TEST(Database, AFileThatCannotBeOpenedIsNamed)
{
    db::TDatabase database;
    database.Params.SetValues(QStringLiteral("PATH"), QStringLiteral("/proc/quira/nao/demo.db"));
    try {
        database.Open();
        FAIL() << "abriu";
    } catch (const db::EDatabaseError &e) {
        EXPECT_EQ(e.Message().toStdString(),
                  "Não foi possível conectar ao banco de dados '/proc/quira/nao/demo.db': Não foi possível abrir o banco "
                  "de dados /proc/quira/nao/demo.db ou o seu diário de transações: verifique se a pasta existe e permite "
                  "gravação.");
    }
    EXPECT_FALSE(database.Connected());
}
