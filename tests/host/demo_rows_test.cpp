// The demo database a newcomer first meets: its customers have documents of their own
// that a bank would take, its dates are days, and a row added to it never takes the key
// of a demo row.

#include "tests/support/db_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/clock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using quira::test::DbFixture;
using quira::test::DbFixtureOptions;

// The check digits of a CPF (11 digits) or a CNPJ (14), by the Receita's weights.
bool validTaxNumber(const QString &digits)
{
    const auto digit = [&](int i) { return digits.at(i).digitValue(); };
    // Weighted sum of the first `count` digits, modulo 11. For 529.982.247 with weights 10 down to
    // 2 the sum is 295, the rest 9 and the digit 11 - 9 = 2; with that 2 added and weights from 11
    // the sum is 347, the rest 6 and the digit 5, giving 25.
    const auto check = [&](int count, const QList<int> &weights) {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += digit(i) * weights.at(i);
        const int rest = sum % 11;
        // A rest of 0 or 1 would give 11 or 10, which is no single digit, so both become 0.
        return rest < 2 ? 0 : 11 - rest;
    };
    // Eleven equal digits are refused apart because they pass the arithmetic: for 111.111.111 the
    // sum is 54, the rest 10 and the digit 1, and the second digit is 1 as well. The size is
    // tested first, so at(0) is never asked of an empty text.
    if (digits.size() == 11 && digits != QString(11, digits.at(0)))
        return check(9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == digit(9)
               && check(10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == digit(10);
    // 11.222.333/0001 sums to 102, rest 3, digit 8; with the 8 added the sum is 120, rest 10,
    // digit 1, giving 81.
    if (digits.size() == 14)
        return check(12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digit(12)
               && check(13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digit(13);
    return false;
}

QString digitsOf(QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

class DemoRows : public ::testing::Test {
protected:
    DbFixture db{DbFixtureOptions{true}};
};

} // namespace

TEST_F(DemoRows, TheTaxNumberCheckReadsTheReceitasExamples)
{
    // The wrong numbers differ from right ones in the last digit only, so they fail by the second
    // check digit alone; "123456789" fails by its length.
    const struct {
        const char *number;
        bool valid;
    } cases[] = {{"529.982.247-25", true}, {"529.982.247-26", false}, {"111.111.111-11", false},
                 {"123456789", false},      {"11.222.333/0001-81", true}, {"11.222.333/0001-80", false}};
    for (const auto &c : cases)
        EXPECT_EQ(validTaxNumber(digitsOf(QString::fromLatin1(c.number))), c.valid) << c.number;
}

TEST_F(DemoRows, EachCustomerHasAValidDocumentOfItsKindNotTheCompanys)
{
    const QString company = digitsOf(db.value(QStringLiteral("SELECT CNPJ FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                                         .toString());
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT CODIGO_CLIENTE, TIPO_PESSOA, CGC FROM QUIRA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE"));
    q.Open();
    // Without this an empty customer table would pass, since the loop below would check nothing.
    ASSERT_FALSE(q.IsEmpty());
    for (q.First(); !q.Eof(); q.Next()) {
        const QString customer = q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString();
        const QString document = digitsOf(q.FieldByName(QStringLiteral("CGC"))->AsString());
        // Any kind other than "F" is held to the 14 digits of a company.
        const bool person = q.FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() == QLatin1String("F");
        EXPECT_EQ(document.size(), person ? 11 : 14) << "cliente " << customer.toStdString();
        EXPECT_TRUE(validTaxNumber(document)) << "cliente " << customer.toStdString() << ": " << document.toStdString();
        EXPECT_NE(document, company) << "cliente " << customer.toStdString();
    }
}

// Every date column of a demo database with its values in order, to the second.
QStringList demoDates(DbFixture &demo)
{
    db::TQuery columns;
    columns.SetDatabase(&demo.database());
    columns.SQL.SetText(QStringLiteral("SELECT OWNER, TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS"
                                       " WHERE DATA_TYPE = 'DATE' ORDER BY OWNER, TABLE_NAME, COLUMN_NAME"));
    columns.Open();
    QStringList dates;
    // A column with no values still adds its "table.column=" entry, so two databases with the same
    // columns give lists of the same length, matched by position.
    for (columns.First(); !columns.Eof(); columns.Next()) {
        const QString table = columns.Fields[0]->AsString() + u'.' + columns.Fields[1]->AsString();
        const QString column = columns.Fields[2]->AsString();
        db::TQuery values;
        values.SetDatabase(&demo.database());
        // Hours, minutes and seconds are kept so that a time of day left in a date shows up as a
        // difference. Ordering by the value itself makes the order of insertion irrelevant.
        values.SQL.SetText(QStringLiteral("SELECT TO_CHAR(%2, 'DD/MM/YYYY HH24:MI:SS') FROM %1 WHERE %2 IS NOT NULL"
                                          " ORDER BY %2")
                               .arg(table, column));
        values.Open();
        QStringList of;
        for (values.First(); !values.Eof(); values.Next())
            of << values.Fields[0]->AsString();
        dates << table + u'.' + column + u'=' + of.join(u',');
    }
    return dates;
}

// A date made of the hour the database was built overruns the date columns of the lists,
// and changes every picture of them: the demo's dates are days counted from today.
TEST(DemoDates, AreTheSameWhateverTheHourTheDatabaseIsMadeAt)
{
    // Read once, before the clock is fixed, so both databases are built for the same day even if
    // midnight passes during the test.
    const QDate today = QDate::currentDate();
    QStringList morning, evening;
    {
        // Declared before the fixture, so the fixed hour is in force while the database is built.
        // The block ends both before the evening pair begins.
        const rtl::FixedClock at(QDateTime(today, QTime(8, 0, 0)));
        DbFixture demo{DbFixtureOptions{true, QStringLiteral("Manha")}};
        morning = demoDates(demo);
    }
    {
        const rtl::FixedClock at(QDateTime(today, QTime(17, 31, 7)));
        DbFixture demo{DbFixtureOptions{true, QStringLiteral("Tarde")}};
        evening = demoDates(demo);
    }
    // Guards against a listing that found few or no date columns, which would make the comparison
    // below pass for nothing.
    EXPECT_GT(morning.size(), 50);
    // Must be fatal: the loop indexes `evening` by the length of `morning`.
    ASSERT_EQ(morning.size(), evening.size());
    for (qsizetype i = 0; i < morning.size(); ++i)
        EXPECT_EQ(morning.at(i), evening.at(i));
}

TEST_F(DemoRows, EveryKeySequenceStartsAboveTheDemoKeys)
{
    const struct {
        const char *sequence, *table, *key;
    } cases[] = {
        {"SQ_TITULO_PAGAR", "TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
        {"SQ_TITULO_PAGAR_MODALIDADE", "TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE"},
        {"SQ_CUSTO_TITULO_PAGAR", "CUSTO_TITULO_PAGAR", "ID_CUSTO_TITULO_PAGAR"},
        {"SQ_TITULO_PAGAR_ANEXOS", "TITULO_PAGAR_ANEXOS", "ID_TITULO_PAGAR_ANEXOS"},
        {"SQ_HISTORICO_OCORRENCIA", "HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
        {"SQ_TIPO_CODBAR", "TIPO_CODBAR", "ID_TIPO_CODBAR"},
        {"SQ_CONFIG_BOLETO", "CONFIG_BOLETO", "SEQUENCIAL_CONFIG_BOLETO"},
        {"SQ_BANCO_PRODUTO_FINANCEIRO", "BANCO_PRODUTO_FINANCEIRO", "ID_BANCO_PRODUTO_FINANCEIRO"},
        {"SQ_HISTOR_CONCILIACAO_EXTRATO", "HISTORICO_CONCILIACAO_EXTRATO", "ID_HISTOR_CONCILIACAO_EXTRATO"},
    };
    for (const auto &c : cases) {
        // An empty table gives 0, so a sequence that starts at 1 passes there; with a highest key
        // of 40 the next value must be 41 or more.
        const qint64 highest =
            db.value(QStringLiteral("SELECT NVL(MAX(%1), 0) FROM QUIRA_FIN.%2").arg(QLatin1String(c.key), QLatin1String(c.table)))
                .toLongLong();
        // NEXTVAL uses up the value it returns, so this is the very key that the next inserted row
        // would otherwise have taken.
        const qint64 next =
            db.value(QStringLiteral("SELECT QUIRA_FIN.%1.NEXTVAL FROM DUAL").arg(QLatin1String(c.sequence))).toLongLong();
        EXPECT_GT(next, highest) << c.sequence;
    }
}
