/*
 * Takes queries through states, event order, posting, cancelling, navigation, searching and
 * calculated fields over a table of 1000 rows. Each test builds its fixture first, since the
 * queries reach their connection by the name Data_Base when they open. An edit goes from the field
 * to the record in memory, and on Post through the update object's statements to the table. Where
 * a test checks that a write arrived or was held back, it asks the fixture with a select of its
 * own, because the data set would show its own copy either way.
 */
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using quira::test::DbFixture;

namespace {

// The recursion yields 1 to 1000 without gaps, so in ID order an ID is also a row position, and
// the IDs sum to 1000 * 1001 / 2 = 500500.
const QStringList kRows = {
    "CREATE TABLE QUIRA_FIN.ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR2(20))",
    "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 1000)"
    " INSERT INTO QUIRA_FIN.ITEM SELECT I, 'item ' || I FROM S",
};

// Records every event of a data set, in order.
struct EventLog {
    QStringList events;
    // The handlers keep a pointer to this log, so it must stay at the same address while the data
    // set can still fire events.
    void attach(db::TDataSet &ds)
    {
        auto rec = [this](const char *name) { return [this, name](db::TDataSet &) { events << QString::fromLatin1(name); }; };
        ds.BeforeOpen = rec("BeforeOpen");
        ds.AfterOpen = rec("AfterOpen");
        ds.BeforeInsert = rec("BeforeInsert");
        ds.AfterInsert = rec("AfterInsert");
        ds.OnNewRecord = rec("OnNewRecord");
        ds.BeforeEdit = rec("BeforeEdit");
        ds.AfterEdit = rec("AfterEdit");
        ds.BeforePost = rec("BeforePost");
        ds.AfterPost = rec("AfterPost");
        ds.BeforeDelete = rec("BeforeDelete");
        ds.AfterDelete = rec("AfterDelete");
        ds.BeforeScroll = rec("BeforeScroll");
        ds.AfterScroll = rec("AfterScroll");
        ds.BeforeCancel = rec("BeforeCancel");
        ds.AfterCancel = rec("AfterCancel");
    }
    // Empties the log as it hands it over, so each expectation covers only the events since the
    // previous take.
    QStringList take() { return std::exchange(events, {}); }
};

struct Editable {
    db::TQuery q{QStringLiteral("Data_Base")};
    db::TUpdateSQL update;
    Editable(const QString &where = QStringLiteral(" WHERE ID <= 3"))
    {
        q.SQL.SetText(QStringLiteral("SELECT ID, NOME FROM QUIRA_FIN.ITEM") + where + QStringLiteral(" ORDER BY ID"));
        // OLD_ID is the key as it was before the edit, so a changed key still finds its row: ID 1
        // edited to 50 runs with :ID = 50 and :OLD_ID = 1.
        update.ModifySQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.ITEM SET ID = :ID, NOME = :NOME WHERE ID = :OLD_ID"));
        update.InsertSQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.ITEM (ID, NOME) VALUES (:ID, :NOME)"));
        update.DeleteSQL.SetText(QStringLiteral("DELETE FROM QUIRA_FIN.ITEM WHERE ID = :OLD_ID"));
        q.UpdateObject = &update;
    }
};

} // namespace

TEST(DataSet, StatesAndEventsInOrder)
{
    DbFixture db(kRows);
    Editable e;
    EventLog log;
    log.attach(e.q);
    EXPECT_EQ(e.q.State(), db::dsInactive);
    e.q.Open();
    EXPECT_EQ(e.q.State(), db::dsBrowse);
    EXPECT_EQ(log.take(), (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll"}));
    e.q.Edit();
    EXPECT_EQ(e.q.State(), db::dsEdit);
    e.q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("novo"));
    e.q.Post();
    EXPECT_EQ(log.take(), (QStringList{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));
    e.q.Append();
    EXPECT_EQ(e.q.State(), db::dsInsert);
    e.q.FieldByName(QStringLiteral("ID"))->SetAsInteger(5000);
    e.q.Post();
    // The log was last emptied before Append, so this list joins the events of Append and of Post.
    EXPECT_EQ(log.take(), (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                       "BeforePost", "AfterPost"}));
    e.q.Insert();
    e.q.Cancel();
    // Dropping a new record moves the cursor off it, so a scroll is reported as well, with
    // AfterCancel falling between its two events.
    EXPECT_EQ(log.take(), (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                       "BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}));
    // The cancel went back to the record appended above, so it is row 5000 that goes and row 1
    // keeps its new name.
    e.q.Delete();
    EXPECT_EQ(log.take(), (QStringList{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME FROM QUIRA_FIN.ITEM WHERE ID = 1")).toString(), QStringLiteral("novo"));
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM QUIRA_FIN.ITEM WHERE ID = 5000")), 0);
}

TEST(DataSet, AbortInBeforePostCancelsThePost)
{
    DbFixture db(kRows);
    Editable e;
    e.q.BeforePost = [](db::TDataSet &ds) {
        if (ds.FieldByName(QStringLiteral("NOME"))->AsString().isEmpty())
            rtl::Abort();
    };
    e.q.Open();
    e.q.Edit();
    e.q.FieldByName(QStringLiteral("NOME"))->Clear();
    EXPECT_THROW(e.q.Post(), rtl::EAbort);
    // The refused Post leaves the record in edit with the cleared value, to be corrected or
    // cancelled, and the table still has the old name.
    EXPECT_EQ(e.q.State(), db::dsEdit);
    EXPECT_TRUE(e.q.FieldByName(QStringLiteral("NOME"))->IsNull());
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME FROM QUIRA_FIN.ITEM WHERE ID = 1")).toString(), QStringLiteral("item 1"));
    e.q.Cancel();
    EXPECT_EQ(e.q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("item 1"));
    // An abort in BeforeInsert leaves the data set browsing.
    e.q.BeforeInsert = [](db::TDataSet &) { rtl::Abort(); };
    EXPECT_THROW(e.q.Append(), rtl::EAbort);
    EXPECT_EQ(e.q.State(), db::dsBrowse);
}

TEST(DataSet, ReadOnlyWithoutUpdateObjectAndFieldsWritableOnlyWhileEditing)
{
    DbFixture db(kRows);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT * FROM QUIRA_FIN.ITEM"));
    q.Open();
    // Refused because the data set is only browsing; Edit is refused in turn for want of an update
    // object, so no state allows the write.
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("x")), db::EDatabaseError);
    EXPECT_THROW(q.Edit(), db::EDatabaseError);
    EXPECT_EQ(q.State(), db::dsBrowse);
}

TEST(DataSet, NavigationWalksEveryRowFetchedOnDemand)
{
    DbFixture db(kRows);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT ID FROM QUIRA_FIN.ITEM ORDER BY ID"));
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    int count = 0;
    qint64 sum = 0;
    while (!q.Eof()) {
        sum += q.Fields[0]->AsInteger();
        ++count;
        q.Next();
    }
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(sum, 500500);
    // The Next that finds no more rows sets Eof but stays on the last one, so RecNo is 1000, not
    // 1001, and Prior gives 999.
    EXPECT_EQ(q.RecNo(), 1000);
    q.Prior();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 999);
    q.First();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.MoveBy(10), 10);
    EXPECT_EQ(q.Fields[0]->AsInteger(), 11);
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 1000);

    ASSERT_TRUE(q.Locate(QStringLiteral("id"), 777));
    const db::TBookmark mark = q.GetBookmark();
    q.First();
    q.GotoBookmark(mark);
    EXPECT_EQ(q.Fields[0]->AsInteger(), 777);
    // A search that fails must leave the cursor where it was, on 777.
    EXPECT_FALSE(q.Locate(QStringLiteral("ID"), 5000));
    EXPECT_EQ(q.Fields[0]->AsInteger(), 777);

    db::TQuery empty(QStringLiteral("Data_Base"));
    empty.SQL.SetText(QStringLiteral("SELECT ID FROM QUIRA_FIN.ITEM WHERE ID < 0"));
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    // Both ends hold at once when there are no rows, so a loop on Eof never enters its body; RecNo
    // is 0 because rows count from 1.
    EXPECT_TRUE(empty.Eof() && empty.Bof());
    EXPECT_EQ(empty.RecNo(), 0);
}

TEST(DataSet, LocateByTwoFieldsAndPartialText)
{
    DbFixture db(kRows);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT ID, NOME FROM QUIRA_FIN.ITEM ORDER BY ID"));
    q.Open();
    EXPECT_TRUE(q.Locate(QStringLiteral("ID;NOME"), QVariantList{12, QStringLiteral("item 12")}));
    EXPECT_FALSE(q.Locate(QStringLiteral("NOME"), QStringLiteral("ITEM 5")));
    EXPECT_TRUE(q.Locate(QStringLiteral("NOME"), QStringLiteral("ITEM 5"), db::loCaseInsensitive));
    EXPECT_EQ(q.Fields[0]->AsInteger(), 5);
    // The prefix also fits items 990 to 999, but row 99 comes first in ID order.
    EXPECT_TRUE(q.Locate(QStringLiteral("NOME"), QStringLiteral("item 99"), db::loPartialKey));
    EXPECT_EQ(q.Fields[0]->AsInteger(), 99);
    // Lookup reads another row's value without moving the cursor, which is still on 99 afterwards.
    EXPECT_EQ(q.Lookup(QStringLiteral("ID"), 40, QStringLiteral("NOME")).toString(), QStringLiteral("item 40"));
    EXPECT_EQ(q.Fields[0]->AsInteger(), 99);
}

TEST(DataSet, NavigatingPostsAnEditedRecord)
{
    DbFixture db(kRows);
    Editable e;
    e.q.Open();
    e.q.Edit();
    e.q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("mudou"));
    // Moving away posts the pending edit first; there is no explicit Post here.
    e.q.Next();
    EXPECT_EQ(e.q.State(), db::dsBrowse);
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME FROM QUIRA_FIN.ITEM WHERE ID = 1")).toString(), QStringLiteral("mudou"));
}

TEST(DataSet, CalculatedFieldsFollowTheRecord)
{
    DbFixture db(kRows);
    Editable e;
    db::TField *dobro = e.q.AddCalculatedField(QStringLiteral("DOBRO"), db::ftInteger);
    // The handler may set DOBRO while the data set is browsing, a state in which a field read from
    // the table refuses a value.
    e.q.OnCalcFields = [](db::TDataSet &ds) {
        ds.FieldByName(QStringLiteral("DOBRO"))->SetAsInteger(ds.FieldByName(QStringLiteral("ID"))->AsInteger() * 2);
    };
    e.q.Open();
    EXPECT_EQ(dobro->AsInteger(), 2);
    e.q.Next();
    EXPECT_EQ(dobro->AsInteger(), 4);
    e.q.Edit();
    // Setting ID recalculates at once, before any Post: 50 * 2 = 100.
    e.q.FieldByName(QStringLiteral("ID"))->SetAsInteger(50);
    EXPECT_EQ(dobro->AsInteger(), 100);
}
