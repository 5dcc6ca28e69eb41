/*
 * Checks that edits to a query with cached updates stay in memory until they are applied, and what
 * becomes of them when applying succeeds, fails or is cancelled. Each test builds its own
 * three-row table with an open query over it, changes rows through the query, and then compares
 * two views: the query, which shows the cache, and a separate select, which shows what the table
 * really holds. Applying writes the statements, while a second call, CommitUpdates, clears the
 * pending state, so a failed apply can be corrected and repeated.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using quira::test::DbFixture;

namespace {

// The database is declared first because members are built in order, and the table has to exist
// before the constructor opens the query.
struct Cached {
    DbFixture db{QStringList{
        "CREATE TABLE QUIRA_FIN.ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR2(20) NOT NULL)",
        "INSERT INTO QUIRA_FIN.ITEM VALUES (1, 'um')",
        "INSERT INTO QUIRA_FIN.ITEM VALUES (2, 'dois')",
        "INSERT INTO QUIRA_FIN.ITEM VALUES (3, 'tres')",
    }};
    db::TQuery q{QStringLiteral("Data_Base")};
    db::TUpdateSQL update;
    Cached()
    {
        q.SQL.SetText(QStringLiteral("SELECT ID, NOME FROM QUIRA_FIN.ITEM ORDER BY ID"));
        // The OLD_ prefix binds the value a field had before the edit, so the row is found by its
        // stored key. The delete below writes the prefix in lower case, and the tests rely on both
        // spellings working.
        update.ModifySQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.ITEM SET NOME = :NOME WHERE ID = :OLD_ID"));
        update.InsertSQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.ITEM (ID, NOME) VALUES (:ID, :NOME)"));
        update.DeleteSQL.SetText(QStringLiteral("DELETE FROM QUIRA_FIN.ITEM WHERE ID = :old_id"));
        q.UpdateObject = &update;
        q.SetCachedUpdates(true);
        q.Open();
    }
    // Reads the table past the query, so cached changes do not show here until they are applied.
    QString names()
    {
        return quira::test::rowsOf(db.database(), QStringLiteral("SELECT NOME FROM QUIRA_FIN.ITEM ORDER BY ID")).join(u',');
    }
    void editName(int id, const QString &name)
    {
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), id));
        q.Edit();
        q.FieldByName(QStringLiteral("NOME"))->SetAsString(name);
        q.Post();
    }
    void append(int id, const QString &name)
    {
        q.Append();
        q.FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
        q.FieldByName(QStringLiteral("NOME"))->SetAsString(name);
        q.Post();
    }
};

} // namespace

TEST(CachedUpdates, AppliedInsideATransactionAndCommitted)
{
    Cached c;
    c.editName(1, QStringLiteral("UM"));
    // Post does not reset the old value: it stays what was read from the table.
    EXPECT_EQ(c.q.FieldByName(QStringLiteral("NOME"))->OldValue().toString(), QStringLiteral("um"));
    EXPECT_EQ(c.q.UpdateStatus(), db::usModified);
    c.append(4, QStringLiteral("quatro"));
    ASSERT_TRUE(c.q.Locate(QStringLiteral("ID"), 2));
    c.q.Delete();
    EXPECT_TRUE(c.q.UpdatesPending());
    EXPECT_EQ(c.names(), QStringLiteral("um,dois,tres"));   // nothing written yet

    // The cache is let go last, after the database has committed; if the apply or the commit
    // threw, the changes would still be pending.
    db::TDatabase &database = c.db.database();
    database.StartTransaction();
    c.q.ApplyUpdates();
    database.Commit();
    c.q.CommitUpdates();
    EXPECT_FALSE(c.q.UpdatesPending());
    EXPECT_EQ(c.names(), QStringLiteral("UM,tres,quatro"));
    // Three rows read, one appended, one deleted.
    EXPECT_EQ(c.q.RecordCount(), 3);
}

TEST(CachedUpdates, FailingStatementRollsBackAndKeepsTheCache)
{
    Cached c;
    c.editName(1, QStringLiteral("UM"));
    c.append(3, QStringLiteral("repetido"));   // the key exists: the insert fails
    db::TDatabase &database = c.db.database();
    database.StartTransaction();
    EXPECT_THROW(c.q.ApplyUpdates(), db::EDatabaseError);
    // The caller opened the transaction, so the caller ends it; the valid edit of row 1 must not
    // survive in the table either.
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(c.names(), QStringLiteral("um,dois,tres"));
    EXPECT_TRUE(c.q.UpdatesPending());
    ASSERT_TRUE(c.q.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(c.q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("UM"));

    // Fixing the cached row and applying again writes everything once.
    ASSERT_TRUE(c.q.Locate(QStringLiteral("NOME"), QStringLiteral("repetido")));
    c.q.Edit();
    // Key 9 is free and sorts last, which puts the corrected row at the end of the names.
    c.q.FieldByName(QStringLiteral("ID"))->SetAsInteger(9);
    c.q.Post();
    c.q.ApplyUpdates();
    c.q.CommitUpdates();
    EXPECT_EQ(c.names(), QStringLiteral("UM,dois,tres,repetido"));
}

// With no transaction open in the caller, the good edit of row 2 must still be undone when the
// insert after it fails.
TEST(CachedUpdates, ApplyWithoutTransactionIsAllOrNothing)
{
    Cached c;
    c.editName(2, QStringLiteral("DOIS"));
    c.append(5, QString());   // NOT NULL violated
    EXPECT_THROW(c.q.ApplyUpdates(), db::EDatabaseError);
    EXPECT_EQ(c.names(), QStringLiteral("um,dois,tres"));
}

TEST(CachedUpdates, CancelUpdatesRestoresEveryRecord)
{
    Cached c;
    c.editName(1, QStringLiteral("UM"));
    c.append(4, QStringLiteral("quatro"));
    ASSERT_TRUE(c.q.Locate(QStringLiteral("ID"), 2));
    c.q.Delete();
    c.q.CancelUpdates();
    EXPECT_FALSE(c.q.UpdatesPending());
    QStringList rows;
    // The rows are walked through the query because nothing was applied: the table would look
    // untouched even if the cancel had done nothing.
    for (c.q.First(); !c.q.Eof(); c.q.Next())
        rows << c.q.FieldByName(QStringLiteral("NOME"))->AsString();
    EXPECT_EQ(rows, (QStringList{"um", "dois", "tres"}));
}

TEST(CachedUpdates, ReplacingRowValuesLeavesNoPendingChange)
{
    Cached c;
    ASSERT_TRUE(c.q.Locate(QStringLiteral("ID"), 2));
    // Values go in the order of the select, ID and then NOME. They become the row's unmodified
    // state, so there is nothing to apply and the table keeps its own name for row 2.
    c.q.ReplaceRecordValues({2, QStringLiteral("lido de novo")});
    EXPECT_EQ(c.q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("lido de novo"));
    EXPECT_FALSE(c.q.UpdatesPending());
    EXPECT_EQ(c.q.UpdateStatus(), db::usUnmodified);
    EXPECT_EQ(c.names(), QStringLiteral("um,dois,tres"));
}

TEST(CachedUpdates, EmptyStatementSkipsThatKindAndUnknownParameterIsRefused)
{
    Cached c;
    c.update.DeleteSQL.Clear();
    // The query has just been opened, so this deletes the first record, ID 1. With no delete
    // statement the apply passes over it without an error and the table keeps all three rows.
    c.q.Delete();
    c.q.ApplyUpdates();
    c.q.CommitUpdates();
    EXPECT_EQ(c.names(), QStringLiteral("um,dois,tres"));
    // NADA matches no column of the query, so the apply has to throw and not bind a null in its
    // place.
    c.update.ModifySQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.ITEM SET NOME = :NADA WHERE ID = :OLD_ID"));
    c.editName(2, QStringLiteral("x"));
    EXPECT_THROW(c.q.ApplyUpdates(), db::EDatabaseError);
}
