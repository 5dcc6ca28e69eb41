// The host's batch queries as the writers read them, on the database engine: an item's
// days late and arrears, and the day's file counter.

#include "src/remittance/host_form_data.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

QString dateTime(const QDateTime &when)
{
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY HH24:MI')").arg(when.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

} // namespace

// Paid on a Monday, a due date of the weekend counts from that Monday; on any other day,
// and for a weekday due date, the days between the two dates, their times left out.
TEST(HostQueries, DaysLateCountAWeekendDueDateFromTheMondayOnAMondayOnly)
{
    struct Case {
        QDate paid;
        QDateTime due;  // null: the title has no original due date
        int days;
        double arrears;  // days late times the daily arrears of 2.50, none when not late
    };
    const QDate mon(2026, 12, 14), tue(2026, 12, 15), wed(2026, 12, 16), nextMon(2026, 12, 21);
    const QDate fri(2026, 12, 11), sat(2026, 12, 12), sun(2026, 12, 13), thu(2026, 12, 17), nextSat(2026, 12, 19);
    const QTime noon(12, 0), night(23, 30);
    const Case cases[] = {
        {mon, {sat, noon}, 0, 0},      {mon, {sun, noon}, 0, 0},     {mon, {fri, night}, 3, 7.5},
        {tue, {sat, noon}, 3, 7.5},    {tue, {sun, noon}, 2, 5},     {mon, {mon, night}, 0, 0},
        {wed, {mon, noon}, 2, 5},      {tue, {thu, noon}, -2, 0},    {mon, {nextSat, noon}, -7, 0},
        {nextMon, {sat, noon}, 7, 17.5}, {mon, {}, 0, 0},
    };
    SqliteBatch b;
    b.addItems(1);
    b.exec("update QUIRA_FIN.TITULO_PAGAR set MORA_DIARIA = 2.5");
    for (const Case &c : cases) {
        const QString trace = c.paid.toString(Qt::ISODate) + " / " + c.due.toString(Qt::ISODate);
        b.exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set DATA_PAGAMENTO = %1")
                   .arg(dateTime(QDateTime(c.paid, QTime(0, 0)))));
        b.exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set DATA_VENCIMENTO_ORIGINAL = %1")
                   .arg(c.due.isValid() ? dateTime(c.due) : QStringLiteral("null")));
        ASSERT_EQ(b.sending.selectBatch(77), host::PaymentSending::Selection::Selected) << trace.toStdString();
        HostFormData data(b.form);
        Cursor &items = data.openItems();
        items.first();
        ASSERT_FALSE(items.eof()) << trace.toStdString();
        EXPECT_EQ(items.current().integer(QStringLiteral("DIAS_ATRASO")), c.days) << trace.toStdString();
        EXPECT_EQ(items.current().money(QStringLiteral("VALOR_MORA")), rtl::Currency::fromDouble(c.arrears))
            << trace.toStdString();
    }
}

// The form the PAGFOR files give a tax number: its digits without dots, slash and hyphen,
// all but the last two right-padded with zeros to 13, then the last two; a number of two
// digits or fewer as it is, and nothing for one of none.
TEST(HostQueries, ASuppliersTaxNumberTakesItsPagforForm)
{
    struct Case {
        const char *stored;  // null: none
        const char *form;
    };
    const Case cases[] = {
        {"11.444.777/0001-61", "114447770001061"}, {"123.456.789-09", "123456789000009"},
        {"12345678909", "123456789000009"},        {"AB 1-2", "AB 000000000012"},
        {"12", "12"},                               {"7", "7"},
        {"-./", ""},                                {nullptr, ""},
    };
    SqliteBatch b;
    b.addItems(1);
    for (const Case &c : cases) {
        b.exec(QStringLiteral("update QUIRA_MAT.FORNECEDOR set CGC = %1")
                   .arg(c.stored ? QStringLiteral("'%1'").arg(QLatin1String(c.stored)) : QStringLiteral("null")));
        ASSERT_EQ(b.sending.selectBatch(77), host::PaymentSending::Selection::Selected);
        HostFormData data(b.form);
        Cursor &items = data.openItems();
        items.first();
        ASSERT_FALSE(items.eof());
        EXPECT_EQ(items.current().text(QStringLiteral("CPF_FORNECEDOR")), QLatin1String(c.form)) << (c.stored ? c.stored : "null");
    }
}

// The day's counter: one past the greatest number that ends a file name of the batches
// paid that day, whatever their time of day; 0 while none of them has a file.
TEST(HostQueries, TheDaysFileCounterFollowsTheNamesOfThatDaysBatches)
{
    struct Case {
        QStringList names;  // of batches paid on 15/12/2026, one batch each
        const char *counter;
    };
    const Case cases[] = {
        {{}, "0"},
        {{"PG151200", "PG151201", "PG151202", "PG151203", "PG151204", "PG151205", "PG151206", "PG151207"}, "8"},
        {{"PG151207", "PG151203"}, "8"},
        {{"PG151200"}, "1"},
        {{"REMESSA_LOTE11"}, "12"},
    };
    SqliteBatch b;
    HostFormData data(b.form);
    // Another day's file never counts.
    b.exec("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, DATA_PAGAMENTO,"
           " NOME_ARQUIVO, TIPO, SITUACAO) values (900, 1, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 'PG141230', 'E', 'E')");
    for (const Case &c : cases) {
        b.exec("delete from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO between 800 and 899");
        int batch = 800;
        for (const QString &name : c.names)
            b.exec(QStringLiteral("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                                  " DATA_PAGAMENTO, NOME_ARQUIVO, TIPO, SITUACAO) values (%1, 1,"
                                  " TO_DATE('15/12/2026 16:45', 'DD/MM/YYYY HH24:MI'), '%2', 'E', 'E')")
                       .arg(batch++)
                       .arg(name));
        EXPECT_EQ(data.remessaCounter(QDate(2026, 12, 15)), QLatin1String(c.counter)) << c.names.join(' ').toStdString();
    }
}

// The items query's two kinds of row are the branches of one union. A transfer item gives
// every column a title item gives, in the same place and under the same name, and in the
// type a title item's table gives it: Oracle refuses a union whose branches disagree, and
// the engine, for its part, would copy every row out of the union before the query read it.
TEST(HostQueries, ATransferItemGivesEveryColumnOfATitleItemInItsPlaceAndType)
{
    SqliteBatch b;
    db::TDatabase &database = b.module.database();
    // A table made from a branch's rows takes each column's name and type.
    const auto columnsOf = [&](const QString &branch) {
        const QString table = QStringLiteral("COLUNAS_%1").arg(branch.size());
        database.Execute(QStringLiteral("create table QUIRA.%1 as select * from (%2) where 1 = 0").arg(table, branch));
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText(QStringLiteral("select COLUMN_NAME, DATA_TYPE from ALL_TAB_COLUMNS where OWNER = 'QUIRA'"
                                     " and TABLE_NAME = '%1' order by COLUMN_ID").arg(table));
        QStringList columns;
        for (q.Open(); !q.Eof(); q.Next())
            columns << q.Fields[0]->AsString() + QLatin1Char(' ') + q.Fields[1]->AsString();
        return columns;
    };
    const QStringList titles = columnsOf(host::payment_sql::titleItems());
    ASSERT_GT(titles.size(), 100);
    EXPECT_EQ(columnsOf(host::payment_sql::transferItems()), titles);
}
