// A query keeps its statement compiled while its text stays the same; every road that
// must let it go (new text, UnPrepare, the connection letting go of its handle, a failed
// step) is held against what the engine itself reports.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The statements the engine holds on a handle, as their SQL texts.
QStringList statementsOn(sqlite3 *handle)
{
    QStringList texts;
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        texts << QString::fromUtf8(sqlite3_sql(s)).trimmed();
    return texts;
}

QStringList column(db::TQuery &q, const char *name)
{
    QStringList values;
    for (q.First(); !q.Eof(); q.Next())
        values << q.FieldByName(name)->AsString();
    return values;
}

struct PreparedQuery : ::testing::Test {
    PreparedQuery()
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        fill("A");
        query.SetDatabase(&database);
    }
    void fill(const char *prefix)
    {
        database.Execute("create table T (ID integer primary key, NOME varchar(10))");
        for (int i = 1; i <= 4; ++i)
            database.Execute(QString("insert into T values (%1, '%2%3')").arg(i).arg(prefix).arg(i));
    }
    sqlite3_stmt *onlyStatement()
    {
        sqlite3_stmt *first = sqlite3_next_stmt(database.Handle(), nullptr);
        EXPECT_TRUE(first && !sqlite3_next_stmt(database.Handle(), first)) << statementsOn(database.Handle()).join(" | ").toStdString();
        return first;
    }

    db::TDatabase database{QStringLiteral("Prepared_Base")};
    db::TQuery query;
};

} // namespace

TEST_F(PreparedQuery, ReopeningRunsTheKeptStatementWithTheNewParameterValues)
{
    query.SQL.SetText("select NOME from T where ID >= :desde order by ID");
    query.ParamByName("desde")->SetAsInteger(3);
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"A3", "A4"}));
    query.Close();
    EXPECT_TRUE(query.Prepared());
    sqlite3_stmt *kept = onlyStatement();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(sqlite3_stmt_busy(kept));  // closed: the engine holds nothing for it

    query.ParamByName("desde")->SetAsInteger(2);
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"A2", "A3", "A4"}));
    query.Close();
    EXPECT_EQ(onlyStatement(), kept);
}

TEST_F(PreparedQuery, ExecSQLRunsTheSameStatementForEachValue)
{
    query.SQL.SetText("insert into T (ID, NOME) values (:id, :nome)");
    for (int id = 10; id < 13; ++id) {
        query.ParamByName("id")->SetAsInteger(id);
        query.ParamByName("nome")->SetAsString(QString("N%1").arg(id));
        query.ExecSQL();
        EXPECT_EQ(query.RowsAffected(), 1);
    }
    EXPECT_EQ(statementsOn(database.Handle()).size(), 1);
    db::TQuery check;
    check.SetDatabase(&database);
    check.SQL.SetText("select NOME from T where ID >= 10 order by ID");
    check.Open();
    EXPECT_EQ(column(check, "NOME"), QStringList({"N10", "N11", "N12"}));
}

TEST_F(PreparedQuery, ANewTextLetsTheOldStatementGo)
{
    query.SQL.SetText("select NOME from T where ID = 1");
    query.Open();
    query.Close();
    query.SQL.SetText("select NOME from T where ID = 2");
    EXPECT_FALSE(query.Prepared());
    EXPECT_TRUE(statementsOn(database.Handle()).isEmpty());
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"A2"}));
    EXPECT_EQ(statementsOn(database.Handle()), QStringList({"select NOME from T where ID = 2"}));
}

TEST_F(PreparedQuery, UnPrepareLetsTheStatementGoAndTheNextOpenCompilesIt)
{
    query.SQL.SetText("select NOME from T where ID = 4");
    query.Open();
    query.Close();
    query.UnPrepare();
    EXPECT_FALSE(query.Prepared());
    EXPECT_TRUE(statementsOn(database.Handle()).isEmpty());
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"A4"}));
}

// A statement belongs to the handle it was compiled on: after the connection closed, or
// gave its handle back and took another, the query reads the database it is on now.
TEST_F(PreparedQuery, ItReadsTheDatabaseItIsOnAfterTheConnectionChangedHandles)
{
    query.SQL.SetText("select NOME from T where ID = 1");
    query.Open();
    query.Close();
    database.Close();
    EXPECT_FALSE(query.Prepared());
    database.Open();  // a new, empty database in memory
    fill("B");
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"B1"}));
    query.Close();

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    sqlite3_exec(other, "create table T (ID integer, NOME varchar(10)); insert into T values (1, 'C1')", nullptr,
                 nullptr, nullptr);
    sqlite3 *own = database.DetachHandle();
    EXPECT_TRUE(statementsOn(own).isEmpty());
    database.AdoptHandle(other);
    query.Open();
    EXPECT_EQ(column(query, "NOME"), QStringList({"C1"}));
    query.Close();
    database.SetDialect(nullptr);  // the statements of the dialect that goes go with it
    EXPECT_FALSE(query.Prepared());
    EXPECT_TRUE(statementsOn(other).isEmpty());
    database.DetachHandle();
    sqlite3_close(other);
    database.AdoptHandle(own);
    database.Close();
    sqlite3_close(own);
}

TEST_F(PreparedQuery, AStepFailingMidWayIsReportedAndTheNextRunStartsAfresh)
{
    database.Execute("insert into T values (5, '-9223372036854775808')");
    query.SQL.SetText("select ID, abs(cast(NOME as integer)) V from T where ID <= :ate order by ID");
    query.ParamByName("ate")->SetAsInteger(5);
    EXPECT_THROW(query.Open(), db::EDatabaseError);  // integer overflow at the fifth row
    EXPECT_FALSE(query.Active());
    query.ParamByName("ate")->SetAsInteger(2);
    query.Open();
    EXPECT_EQ(column(query, "ID"), QStringList({"1", "2"}));
    query.Close();

    db::TQuery insert;
    insert.SetDatabase(&database);
    insert.SQL.SetText("insert into T (ID, NOME) select ID + :mais, NOME from T where ID <= 3");
    insert.ParamByName("mais")->SetAsInteger(2);  // 3 + 2 is taken: the statement fails whole
    EXPECT_THROW(insert.ExecSQL(), db::EDatabaseError);
    EXPECT_FALSE(database.InTransaction());
    insert.ParamByName("mais")->SetAsInteger(100);
    insert.ExecSQL();
    EXPECT_EQ(insert.RowsAffected(), 3);
}

// A kept statement whose table gained a column tells the new column list.
TEST_F(PreparedQuery, AKeptStatementFollowsAChangeOfItsTable)
{
    query.SQL.SetText("select * from T where ID = 1");
    query.Open();
    EXPECT_EQ(query.FieldCount(), 2);
    query.Close();
    database.Execute("alter table T add column CIDADE varchar(20) default 'Curitiba'");
    query.Open();
    ASSERT_EQ(query.FieldCount(), 3);
    EXPECT_EQ(query.FieldByName("CIDADE")->AsString(), "Curitiba");
}
