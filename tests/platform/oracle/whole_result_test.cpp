#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

namespace whole_result_test {

using quira::test::DbFixture;

namespace {

// Every row of a query, each as its fields' values joined by "|", a row a line.
std::string rowsOf(const QString &sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList cells;
        for (const auto &f : q.Fields)
            cells << (f->IsNull() ? QStringLiteral("null") : f->Value().toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n')).toStdString();
}

// The same statement inside a select of its own: its windows are then the engine's to
// compute, as they are for a statement whose totals the query does not take over.
QString asTheEngineComputesIt(const QString &sql) { return QStringLiteral("SELECT * FROM (%1)").arg(sql); }

// Amounts of all kinds a column of totals may meet: whole numbers, fractions, nulls,
// texts that read as numbers and texts that do not.
const QStringList kFixture = {
    "CREATE TABLE QUIRA_FIN.LANCAMENTO (LOTE INTEGER, INTEIRO INTEGER, VALOR NUMBER(15,2), TEXTO VARCHAR2(10),"
    " NOME VARCHAR2(20))",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (1, 7, 0.1, '12', 'Ana')",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (1, -2, 0.2, '2.5', NULL)",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (1, NULL, NULL, 'abc', 'Bia')",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (2, 40, 1234567.89, NULL, 'Caio')",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (2, 9223372036854775000, 0.3, '7x', 'Davi')",
    "INSERT INTO QUIRA_FIN.LANCAMENTO VALUES (3, NULL, NULL, NULL, NULL)",
};

class WholeResultTotals : public ::testing::Test {
protected:
    DbFixture db{kFixture};
    int totalsTakenOver(const QString &sql) { return int(db.database().Translate(sql).wholeResultColumns.size()); }
};

TEST_F(WholeResultTotals, EachRowCarriesTheTotalsTheEngineGives)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "os totais somados na leitura são os do motor embutido; o servidor dá os seus";
    struct Case {
        const char *sql;
        int takenOver;  // totals the query adds up itself
    };
    const Case cases[] = {
        {"SELECT L.*, COUNT(*) OVER () AS QTD, SUM(L.VALOR) OVER () AS TOTAL FROM QUIRA_FIN.LANCAMENTO L"
         " WHERE L.LOTE = 1", 2},
        {"SELECT COUNT(*) OVER () QTD, L.* FROM QUIRA_FIN.LANCAMENTO L WHERE L.LOTE < 3", 1},
        {"SELECT L.NOME, COUNT(L.NOME) OVER () COM_NOME, SUM(L.INTEIRO) OVER () SOMA FROM QUIRA_FIN.LANCAMENTO L"
         " WHERE L.LOTE = 1", 2},
        // Texts are read as numbers as far as they go; a sum of nothing but nulls is null.
        {"SELECT SUM(L.TEXTO) OVER () AS T, SUM(L.INTEIRO * 2) OVER () AS D, L.NOME FROM QUIRA_FIN.LANCAMENTO L",
         2},
        {"SELECT SUM(L.TEXTO) OVER () AS T, SUM(L.INTEIRO * 2) OVER () AS D, L.NOME FROM QUIRA_FIN.LANCAMENTO L"
         " WHERE L.LOTE <> 2", 2},
        {"SELECT L.LOTE, SUM(L.VALOR) OVER () AS TOTAL FROM QUIRA_FIN.LANCAMENTO L WHERE L.LOTE = 3", 1},
        {"SELECT L.LOTE, COUNT(*) OVER () AS QTD FROM QUIRA_FIN.LANCAMENTO L WHERE L.LOTE = 9", 1},
        // Columns the engine lays out from a subquery's star, and a narrowing after it.
        {"SELECT V.*, COUNT(*) OVER () AS QTD, SUM(V.VALOR) OVER () AS TOTAL, V.LOTE * 10 AS DEZ FROM"
         " (SELECT * FROM QUIRA_FIN.LANCAMENTO UNION ALL SELECT * FROM QUIRA_FIN.LANCAMENTO WHERE LOTE = 2) V"
         " WHERE V.LOTE >= 1\n and V.NOME IS NOT NULL", 2},
        // Shapes whose totals are not over the rows returned, in their order, stay the engine's.
        {"SELECT DISTINCT L.LOTE, COUNT(*) OVER () AS QTD FROM QUIRA_FIN.LANCAMENTO L", 0},
        {"SELECT L.LOTE, COUNT(*) OVER () AS QTD FROM QUIRA_FIN.LANCAMENTO L GROUP BY L.LOTE", 0},
        {"SELECT L.VALOR, SUM(L.VALOR) OVER () AS TOTAL FROM QUIRA_FIN.LANCAMENTO L ORDER BY L.VALOR DESC", 0},
        {"SELECT L.LOTE, COUNT(*) OVER () AS QTD FROM QUIRA_FIN.LANCAMENTO L UNION ALL SELECT 5, 6 FROM DUAL", 0},
        {"SELECT L.LOTE, COUNT(*) OVER () FROM QUIRA_FIN.LANCAMENTO L", 0},
        {"SELECT L.LOTE, SUM(ALL L.LOTE) OVER () AS S FROM QUIRA_FIN.LANCAMENTO L", 0},
        {"SELECT L.LOTE, COUNT(*) OVER (PARTITION BY L.LOTE) AS QTD FROM QUIRA_FIN.LANCAMENTO L", 0},
        {"SELECT A.*, COUNT(*) OVER () AS QTD, B.* FROM QUIRA_FIN.LANCAMENTO A, QUIRA_FIN.LANCAMENTO B"
         " WHERE A.LOTE = 3", 0},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        if (totalsTakenOver(sql) != c.takenOver)
            ADD_FAILURE() << "taken over: " << totalsTakenOver(sql) << " of " << c.sql;
        EXPECT_EQ(rowsOf(sql), rowsOf(asTheEngineComputesIt(sql))) << c.sql;
    }
}

TEST_F(WholeResultTotals, TheFirstRowOfAManyRowResultCarriesTheTotalOfAll)
{
    db.exec(QStringLiteral("CREATE TABLE QUIRA_FIN.MUITOS (N INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.MUITOS WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL"
                           " SELECT I + 1 FROM S WHERE I < 5000) SELECT I FROM S"));
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT M.N, COUNT(*) OVER () AS QTD, SUM(M.N / 4.0) OVER () AS TOTAL"
                                 " FROM QUIRA_FIN.MUITOS M"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTD"))->AsInteger(), 5000);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL"))->AsFloat(), 5000.0 * 5001 / 8);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N"))->AsInteger(), 5000);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTD"))->AsInteger(), 5000);
    // Read again after a refresh, the totals are counted afresh.
    db.exec(QStringLiteral("DELETE FROM QUIRA_FIN.MUITOS WHERE N > 10"));
    q.Refresh();
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTD"))->AsInteger(), 10);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL"))->AsFloat(), 55 / 4.0);
}

TEST_F(WholeResultTotals, AnExactSumThatOutgrowsSixtyFourBitsFailsAsTheEnginesDoes)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "os totais somados na leitura são os do motor embutido; o servidor dá os seus";
    db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.LANCAMENTO (LOTE, INTEIRO) VALUES (4, 9223372036854775000)"));
    const QString sql = QStringLiteral("SELECT L.LOTE, SUM(L.INTEIRO) OVER () AS S FROM QUIRA_FIN.LANCAMENTO L");
    ASSERT_EQ(totalsTakenOver(sql), 1);
    for (const QString &text : {sql, asTheEngineComputesIt(sql)}) {
        try {
            rowsOf(text);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const db::EDatabaseError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("integer overflow"))) << e.Message().toStdString();
        }
    }
}

} // namespace

} // namespace whole_result_test
