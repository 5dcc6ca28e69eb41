// The current record as fetched, read column by column, gives what each field's own
// fetched value gives, and is there exactly when the fields' are.

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/db_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

std::string describe(const db::TFetchedValue &v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v.real, sizeof bits);
    switch (v.kind) {
    case db::TFetchedValue::Integer: return "inteiro " + std::to_string(v.integer);
    case db::TFetchedValue::Float: return "real " + std::to_string(bits);
    case db::TFetchedValue::Text:
    case db::TFetchedValue::Blob:
        return (v.kind == db::TFetchedValue::Text ? "texto " : "blob ") + std::string(v.bytes, size_t(v.length))
               + " em " + std::to_string(reinterpret_cast<std::uintptr_t>(v.bytes));
    default: return "nulo";
    }
}

// Whether the current record is as fetched; where it is, that each field's value read from
// it is the field's own, that its bookmark is the data set's, and that a column beyond
// those fetched reads as a null.
bool expectSameAsFields(const db::TQuery &q, const std::string &where)
{
    db::TFetchedRecord record;
    const bool fetched = q.CurrentFetched(record);
    for (int i = 0; i < q.FieldCount(); ++i) {
        db::TFetchedValue own, fromRecord;
        EXPECT_EQ(q.Fields[i]->Fetched(own), fetched) << where << ", " << i;
        if (!fetched)
            continue;
        record.value(q.Fields[i]->Index(), fromRecord);
        EXPECT_EQ(describe(fromRecord), describe(own)) << where << ", " << i;
    }
    if (fetched) {
        EXPECT_EQ(record.id, q.GetBookmark().id) << where;
        db::TFetchedValue beyond;
        beyond.kind = db::TFetchedValue::Text;
        record.value(record.count, beyond);
        EXPECT_EQ(beyond.kind, db::TFetchedValue::Null) << where;
    }
    return fetched;
}

} // namespace

// Narrow records and one wide enough for entries of 32 bits, every kind of value.
TEST(FetchedRecord, EachColumnReadsAsItsFieldsFetchedValue)
{
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.VALORES (ORDEM INTEGER, N INTEGER, S VARCHAR2(10000), F NUMBER, B BLOB, Z INTEGER)",
        "INSERT INTO QUIRA_FIN.VALORES VALUES (1, -9223372036854775808, 'ação', -0.0, X'00FF', NULL)",
        "INSERT INTO QUIRA_FIN.VALORES VALUES (2, 40000, '', 2.5, X'', NULL)",
        QStringLiteral("INSERT INTO QUIRA_FIN.VALORES VALUES (3, 1, '%1', 1e300, NULL, 7)").arg(QString(9000, 'x')),
        "INSERT INTO QUIRA_FIN.VALORES VALUES (4, NULL, NULL, NULL, NULL, NULL)",
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select N, S, F, B, Z from QUIRA_FIN.VALORES order by ORDEM"));
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        EXPECT_TRUE(expectSameAsFields(q, "registro " + std::to_string(rows + 1)));
    EXPECT_EQ(rows, 4);
}

// The record is not as fetched where its fields are not: closed, empty, while edited or
// inserted, once an edit is posted; and it is again once the data set is opened anew.
TEST(FetchedRecord, ThereIsNoneWhereTheFieldsValuesMustBeRead)
{
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.VALORES (ORDEM INTEGER, S VARCHAR2(10))",
        "INSERT INTO QUIRA_FIN.VALORES VALUES (1, 'um')",
        "INSERT INTO QUIRA_FIN.VALORES VALUES (2, 'dois')",
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    db::TUpdateSQL update;
    q.UpdateObject = &update;
    q.SetCachedUpdates(true);
    q.SQL.SetText(QStringLiteral("select S from QUIRA_FIN.VALORES where ORDEM > :ordem order by ORDEM"));
    const auto open = [&q](int after) {
        q.Close();
        q.ParamByName(QStringLiteral("ordem"))->SetValue(after);
        q.Open();
    };
    db::TFetchedRecord record;
    EXPECT_FALSE(q.CurrentFetched(record)) << "fechada";
    open(2);
    EXPECT_FALSE(q.CurrentFetched(record)) << "vazia";
    open(0);
    EXPECT_TRUE(expectSameAsFields(q, "aberta"));
    q.Edit();
    EXPECT_FALSE(expectSameAsFields(q, "em edição"));
    q.FieldByName(QStringLiteral("S"))->SetAsString(QStringLiteral("UM"));
    q.Post();
    EXPECT_FALSE(expectSameAsFields(q, "alterada"));
    q.Next();
    EXPECT_TRUE(expectSameAsFields(q, "a seguinte"));
    q.Append();
    EXPECT_FALSE(expectSameAsFields(q, "em inclusão"));
    q.Cancel();
    q.CancelUpdates();
    open(0);
    EXPECT_TRUE(expectSameAsFields(q, "aberta de novo"));
}
