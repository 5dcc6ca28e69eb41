// The stored routines compile each of their statements once per connection; every road
// by which a connection lets go of its handle takes those statements away first, so the
// engine can really close it, and a routine reached again from inside its own statement
// still runs.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Walks the prepared statements that SQLite still holds for the connection and counts those whose
// SQL contains the text. A statement already finalized is no longer in that list, so the count
// shows what is kept between calls.
int statementsWith(sqlite3 *handle, const char *text)
{
    int count = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        count += QString::fromUtf8(sqlite3_sql(s)).contains(QLatin1String(text)) ? 1 : 0;
    return count;
}

struct KeptRoutineStatements : ::testing::Test {
    // The routines are registered without naming a database, so once for the suite is enough. Each
    // test then gets a fresh connection from the constructor.
    static void SetUpTestSuite()
    {
        ora::Install();
        // Counts the rows up to the argument, so the answer depends on the bound value. With rows
        // 1 to 5, ATE(3) is 3; once row 2 is deleted it is 2.
        ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE_ROTINA.ATE"), [](ora::CallContext &c, const QVariantList &a) {
            return c.SelectValue(QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.NUMERO WHERE N <= :1"), {a.value(0)});
        });
        // Calls itself through SQL, so the outer SELECT is still running when the inner call needs
        // the same text. The recursion ends at n <= 1; FATORIAL(3) gives 3 * 2 * 1 = 6.
        ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE_ROTINA.FATORIAL"), [](ora::CallContext &c, const QVariantList &a) {
            const qint64 n = a.value(0).toLongLong();
            if (n <= 1)
                return QVariant(qint64(1));
            return QVariant(n * c.SelectValue(QStringLiteral("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.FATORIAL(:1) FROM DUAL"),
                                              {n - 1}).toLongLong());
        });
        // Returns the number of rows Exec reports. A value already in NUMERO breaks the primary
        // key, which gives the tests a statement that fails while running.
        ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE_ROTINA.GUARDA"), [](ora::CallContext &c, const QVariantList &a) {
            return QVariant(qint64(c.Exec(QStringLiteral("INSERT INTO QUIRA_FIN.NUMERO (N) VALUES (:1)"), {a.value(0)})));
        });
    }
    KeptRoutineStatements()
    {
        // The database lives in memory, so the rows one test inserts or deletes are gone for the
        // next.
        database.Params.Add("PATH=:memory:");
        database.Open();
        database.Execute("CREATE TABLE QUIRA_FIN.NUMERO (N INTEGER PRIMARY KEY)");
        for (int n = 1; n <= 5; ++n)
            database.Execute(QString("INSERT INTO QUIRA_FIN.NUMERO (N) VALUES (%1)").arg(n));
    }
    // Calls ATE once per row in a single SELECT, so one pass over five rows runs the routine's
    // inner statement five times with different values.
    QStringList counts()
    {
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.ATE(N) C FROM QUIRA_FIN.NUMERO ORDER BY N");
        QStringList values;
        for (q.Open(); !q.Eof(); q.Next())
            values << q.FieldByName("C")->AsString();
        return values;
    }
    QVariant value(const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText(sql);
        q.Open();
        return q.Fields[0]->Value();
    }

    db::TDatabase database{QStringLiteral("Rotinas_Base")};
};

} // namespace

TEST_F(KeptRoutineStatements, EachCallRunsTheOneStatementWithItsOwnValues)
{
    EXPECT_EQ(counts(), QStringList({"1", "2", "3", "4", "5"}));
    // Five calls left a single inner statement behind: it was bound anew each time, not prepared
    // again.
    EXPECT_EQ(statementsWith(database.Handle(), "COUNT(*)"), 1);
    database.Execute("DELETE FROM QUIRA_FIN.NUMERO WHERE N = 2");
    // The rows left are 1, 3, 4 and 5, whose counts are 1, 2, 3 and 4. The kept statement
    // therefore sees the table as it is now and not its earlier results.
    EXPECT_EQ(counts(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(statementsWith(database.Handle(), "COUNT(*)"), 1);
}

TEST_F(KeptRoutineStatements, LettingGoOfTheHandleTakesTheStatementsAwayAndTheyComeBackWhenNeeded)
{
    counts();
    // The first counts() leaves a kept statement on the connection. After detaching, the handle
    // must hold none, since its new owner could not finalize statements it does not know of.
    sqlite3 *handle = database.DetachHandle();
    EXPECT_EQ(sqlite3_next_stmt(handle, nullptr), nullptr);
    database.AdoptHandle(handle);
    EXPECT_EQ(counts(), QStringList({"1", "2", "3", "4", "5"}));
    // Closing the database leaves the adopted handle open, so the test closes it itself.
    database.Close();
    // A handle with a statement left could not close.
    EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
}

TEST_F(KeptRoutineStatements, ChangingTheDialectTakesTheStatementsAway)
{
    counts();
    // Kept statements were prepared under the old dialect, so a change of dialect must drop them
    // even though the handle stays the same.
    database.SetDialect(nullptr);
    EXPECT_EQ(sqlite3_next_stmt(database.Handle(), nullptr), nullptr);
}

TEST_F(KeptRoutineStatements, ARoutineReachedFromInsideItsOwnStatementRunsOnAStatementOfItsOwn)
{
    // FATORIAL(6) nests five SELECTs of the same text. Sharing one statement would rebind it while
    // the outer level is still stepping through it.
    EXPECT_EQ(value("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.FATORIAL(6) FROM DUAL").toLongLong(), 720);
    EXPECT_EQ(value("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.FATORIAL(3) FROM DUAL").toLongLong(), 6);
    // The statements made for the inner levels are gone after the calls, and one is kept for the
    // next.
    EXPECT_EQ(statementsWith(database.Handle(), "FATORIAL"), 1);
}

TEST_F(KeptRoutineStatements, AFailedRunIsReportedAndTheNextRunStartsAfresh)
{
    // Row 3 already exists, so the INSERT fails. The call with 6 runs the same text straight after
    // and must not inherit the error or the old value.
    EXPECT_THROW(value("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.GUARDA(3) FROM DUAL"), db::EDatabaseError);
    EXPECT_EQ(value("SELECT QUIRA_FIN.PKG_TESTE_ROTINA.GUARDA(6) FROM DUAL").toInt(), 1);
    EXPECT_EQ(counts().size(), 6);
}
