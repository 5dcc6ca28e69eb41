// A server's rows are kept as the embedded engine's are: each record as fetched, in the
// same kinds, reading back the same values, however many rows and fetches there are.

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/platform/db/engine_database.h"
#include "tests/support/test_server.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using quira::test::Engine;

// A value-parameterised fixture, so each test body runs once for every engine listed at the end of
// the file. The table is made with a plain CREATE TABLE, so a database that already holds VALOR
// would make SetUp fail.
class FetchedRowsOnEngine : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // Only the PostgreSQL runs depend on the test server; the SQLite ones keep their database
        // in the temporary folder.
        if (GetParam() == Engine::PostgreSQL)
            QUIRA_NEEDS_TEST_SERVER();
        // The database has to be aimed at its engine before Open, since Open connects to whatever
        // it has been given by then.
        quira::test::aimAtEngine(m_database, GetParam(), m_server, m_folder, QStringLiteral("valores.db"));
        m_database.Open();
        // The binary column is the one type spelled per engine: PostgreSQL has no BLOB and calls
        // its own BYTEA. The other types are accepted by both as written.
        const QString bytes = GetParam() == Engine::PostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
        m_database.Execute(QStringLiteral("CREATE TABLE VALOR (ID INTEGER PRIMARY KEY, GRANDE BIGINT, QUANTIA NUMERIC(15,2),"
                                          " TAXA DOUBLE PRECISION, NOME VARCHAR(20), QUANDO TIMESTAMP, DIA DATE, DADOS %1)")
                               .arg(bytes));
    }

    // Members are destroyed in reverse order, so the database object goes before the server and
    // the folder it relies on. Keep m_database last.
    QTemporaryDir m_folder;
    std::optional<quira::test::ServerDatabase> m_server;
    db::TDatabase m_database{QStringLiteral("Base_Valores")};
};

// Two seconds before a new year and with milliseconds, so a value rounded to the day or to the
// second would no longer compare equal.
const QDateTime kFetchedWhen(QDate(2026, 12, 31), QTime(23, 59, 58, 125));
const QDate kFetchedDay(2027, 1, 2);

TEST_P(FetchedRowsOnEngine, EveryKindOfValueIsKeptAsFetchedAndReadsBackTheSame)
{
    db::TQuery insert;
    insert.SetDatabase(&m_database);
    insert.SQL.SetText(QStringLiteral("INSERT INTO VALOR (ID, GRANDE, QUANTIA, TAXA, NOME, QUANDO, DIA, DADOS)"
                                      " VALUES (:id, :grande, :quantia, :taxa, :nome, :quando, :dia, :dados)"));
    insert.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    // This is -(2^53 + 1), which a double cannot hold: taken through floating point it would come
    // back as -9007199254740992.
    insert.ParamByName(QStringLiteral("grande"))->SetAsLargeInt(-9007199254740993LL);
    insert.ParamByName(QStringLiteral("quantia"))->SetAsFloat(1234.56);
    insert.ParamByName(QStringLiteral("taxa"))->SetAsFloat(-0.125);
    insert.ParamByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Ação Ltda"));
    insert.ParamByName(QStringLiteral("quando"))->SetAsDateTime(kFetchedWhen);
    insert.ParamByName(QStringLiteral("dia"))->SetAsDate(kFetchedDay);
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty. The 0xff byte is never valid UTF-8, so handling these bytes as text would show.
    insert.ParamByName(QStringLiteral("dados"))->SetAsBlob(QByteArray("\x00\xff\x01", 3));
    insert.ExecSQL();
    // Only the key is given, so the other seven columns of record 2 are Null for the second half
    // of the test.
    m_database.Execute(QStringLiteral("INSERT INTO VALOR (ID) VALUES (2)"));

    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT ID, GRANDE, QUANTIA, TAXA, NOME, QUANDO, DIA, DADOS FROM VALOR ORDER BY ID"));
    q.Open();
    using Kind = db::TFetchedValue::Kind;
    // Dates and times are day numbers, as every field reads them; a whole one an integer.
    const Kind kinds[] = {Kind::Integer, Kind::Integer, Kind::Float, Kind::Float, Kind::Text, Kind::Float, Kind::Integer, Kind::Blob};
    // The expected kinds pair with the SELECT list by position, so a column added to one needs its
    // entry in the other. NUMERIC(15,2) is expected as Float on both engines, not as text.
    for (int i = 0; i < q.FieldCount(); ++i) {
        db::TFetchedValue v;
        ASSERT_TRUE(q.Fields[i]->Fetched(v)) << i;
        EXPECT_EQ(v.kind, kinds[i]) << i;
    }
    EXPECT_EQ(q.FieldByName(QStringLiteral("GRANDE"))->AsLargeInt(), -9007199254740993LL);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("QUANTIA"))->AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TAXA"))->AsFloat(), -0.125);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Ação Ltda"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANDO"))->AsDateTime(), kFetchedWhen);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DIA"))->AsDate(), kFetchedDay);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DADOS"))->AsBytes(), QByteArray("\x00\xff\x01", 3));

    q.Next();
    // Starts at 1 because ID, at index 0, is the key and holds 2.
    for (int i = 1; i < q.FieldCount(); ++i) {
        db::TFetchedValue v;
        ASSERT_TRUE(q.Fields[i]->Fetched(v)) << i;
        EXPECT_EQ(v.kind, Kind::Null) << i;
        EXPECT_TRUE(q.Fields[i]->IsNull()) << i;
    }
}

// More rows than one fetch takes, read in order, again from the start and after a reopening;
// a calculated field, which keeps its record as a list of values, reads the same values.
TEST_P(FetchedRowsOnEngine, ManyRowsComeWholeAndInOrderAcrossFetches)
{
    constexpr int kRows = 1000;
    // One transaction around the thousand inserts, which would otherwise each be committed on its
    // own.
    m_database.StartTransaction();
    db::TQuery insert;
    insert.SetDatabase(&m_database);
    insert.SQL.SetText(QStringLiteral("INSERT INTO VALOR (ID, QUANTIA, NOME, QUANDO) VALUES (:id, :quantia, :nome, :quando)"));
    for (int id = 1; id <= kRows; ++id) {
        insert.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        // A quarter is exact in binary and fits the two decimals of NUMERIC(15,2), so no rounding
        // can blur the comparison.
        insert.ParamByName(QStringLiteral("quantia"))->SetAsFloat(id + 0.25);
        // Every third record gets a null text: 3 has no name, 4 has "item 4". The reading expects
        // an empty text at the same ids.
        insert.ParamByName(QStringLiteral("nome"))->SetAsString(id % 3 ? QStringLiteral("item %1").arg(id) : QString());
        insert.ParamByName(QStringLiteral("quando"))->SetAsDateTime(kFetchedWhen.addDays(id));
        insert.ExecSQL();
    }
    m_database.Commit();

    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT ID, QUANTIA, NOME, QUANDO FROM VALOR WHERE ID > :desde ORDER BY ID"));
    // Reads the whole result from the first record, counting ids to check the order. The ASSERT
    // leaves only this lambda, so a broken pass stops at its first wrong id while the later passes
    // still run.
    const auto readAll = [&](const char *pass) {
        int id = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            ++id;
            ASSERT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), id) << pass;
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("QUANTIA"))->AsFloat(), id + 0.25) << pass;
            EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), id % 3 ? QStringLiteral("item %1").arg(id) : QString())
                << pass;
            EXPECT_EQ(q.FieldByName(QStringLiteral("QUANDO"))->AsDateTime(), kFetchedWhen.addDays(id)) << pass;
        }
        // The loop alone would accept a result that ends early; this count catches it.
        EXPECT_EQ(id, kRows) << pass;
    };
    // Set once: the reopening below assigns no value, so it relies on the parameter keeping its 0
    // through Close.
    q.ParamByName(QStringLiteral("desde"))->SetAsInteger(0);
    q.Open();
    readAll("primeira leitura");
    EXPECT_EQ(q.RecordCount(), kRows);
    readAll("de novo do início");
    q.Close();
    // The field and its handler are put in place between Close and Open, so the reopened query
    // calculates from its first record on.
    db::TField *day = q.AddCalculatedField(QStringLiteral("DIA_SEGUINTE"), db::ftDateTime);
    q.OnCalcFields = [](db::TDataSet &ds) {
        ds.FieldByName(QStringLiteral("DIA_SEGUINTE"))->SetAsDateTime(ds.FieldByName(QStringLiteral("QUANDO"))->AsDateTime().addDays(1));
    };
    q.Open();
    readAll("com um campo calculado");
    q.Last();
    // The last id is 1000, so QUANDO is 1000 days after the base and the calculated day 1001.
    EXPECT_EQ(day->AsDateTime(), kFetchedWhen.addDays(kRows + 1));
}

// A statement the engine refuses raises where it runs, and the transaction it was in is
// undone whole.
TEST_P(FetchedRowsOnEngine, ARefusedStatementRaisesAtOnceAndItsTransactionLeavesNothing)
{
    // Runs before StartTransaction, so the rollback further down must not take it away.
    m_database.Execute(QStringLiteral("INSERT INTO VALOR (ID, NOME) VALUES (1, 'um')"));
    m_database.StartTransaction();
    // A valid insert goes first, to give the rollback something to undo besides the refused
    // statement.
    m_database.Execute(QStringLiteral("INSERT INTO VALOR (ID, NOME) VALUES (2, 'dois')"));
    // Repeats the primary key 1, which both engines refuse.
    EXPECT_THROW(m_database.Execute(QStringLiteral("INSERT INTO VALOR (ID, NOME) VALUES (1, 'outro')")), db::EDatabaseError);
    // PostgreSQL accepts no further query in a transaction that has failed, so the rollback has to
    // come before the SELECT.
    m_database.Rollback();
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT NOME FROM VALOR ORDER BY ID"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("um"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FetchedRowsOnEngine, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         quira::test::engineName);

} // namespace
