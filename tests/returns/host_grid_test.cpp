// The readers on the host's own objects: the in-memory grid, the items of the
// database and the process button, as the host's return screen hands them over.

#include "fake_return_screen.h"
#include "test_application.h"
#include "src/returns/processar_retorno.h"
#include "src/returns/host_return_screen.h"
#include "tests/support/db_fixture.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

struct HostScreen {
    QApplication &app = application();
    QWidget form;
    QLineEdit edit{&form};
    QLabel label{&form};
    QToolButton button{&form};
    db::TMemTable grid;
    db::TQuery localiza{"Data_Base"};
    ProcessarRetornoHostForm record;
    QTemporaryDir dir;

    HostScreen()
    {
        application();
        defineReturnGridFields(grid);
        localiza.SQL.SetText("select SEQUENCIAL_ITEM_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                             "where ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade");
        record = {&form, &edit, &grid, &label, 5, &button, &localiza};
    }
    void file(const QStringList &lines)
    {
        const QString path = dir.filePath("retorno.ret");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (const QString &line : lines)
            f.write(line.toLatin1() + "\r\n");
        edit.setText(path);
    }
};

QString segmentA(const QString &ref, const QString &codes)
{
    return record(240, {{1, "341"}, {8, "3"}, {14, "A"}, {21, "033"}, {24, "01234"}, {29, "5"},
                        {30, "000000012345"}, {42, "6"},
                        {44, "NOME DE FAVORECIDO MUITO LONGO"},
                        {74, ref}, {94, "15122026"}, {120, "000000000012345"},
                        {155, "16122026"}, {163, "000000000012345"}, {231, codes}});
}

} // namespace

TEST(HostReturnGrid, ItauReturnFillsTheHostGridFromTheDatabaseItems)
{
    quira::test::DbFixture db;
    db.exec("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
            "(SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "values (12, 500, 900, null)");
    db.exec("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
            "(SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "values (13, 501, 901, 'O')");

    HostScreen host;
    host.button.setEnabled(false);
    host.file({record(240, {{1, "341"}, {8, "0"}}), record(240, {{1, "341"}, {8, "1"}, {12, "01"}}),
               segmentA("13", "00"), segmentA("12", "00"), record(240, {{8, "5"}}),
               record(240, {{8, "9"}})});
    ProcessarRetornoItau(host.record);

    ASSERT_EQ(host.grid.RecordCount(), 1);  // item 13 was already confirmed
    host.grid.First();
    auto f = [&](const char *field) { return host.grid.FieldByName(field)->AsString(); };
    EXPECT_EQ(f("ID"), "2");
    EXPECT_EQ(f("FORNECEDOR"), "NOME DE FAVORECIDO MUITO L");  // cut to 26
    EXPECT_EQ(f("CAMPO_TOTAL"), "33/01234-5/12345-6");
    EXPECT_EQ(f("NUMERO_TITULO"), "500");
    EXPECT_EQ(f("ID_TITULO_PAGAR_MODALIDADE"), "900");
    EXPECT_EQ(f("SITUACAO"), "OK");
    EXPECT_EQ(host.grid.FieldByName("DATA_PAGAMENTO")->AsDate(), QDate(2026, 12, 16));
    EXPECT_EQ(host.label.text(), "Confirmação de Pagamentos");
    EXPECT_EQ(host.record.TipoConfirmacao, 0);
    EXPECT_TRUE(host.button.isEnabled());
}

TEST(HostReturnGrid, ADatabaseErrorIsShownNotTakenForNotFound)
{
    quira::test::DbFixture db;
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    HostScreen host;
    host.file({record(240, {{1, "341"}, {8, "0"}}), segmentA("12", "00"), record(240, {{8, "9"}})});
    EXPECT_THROW(ProcessarRetornoItau(host.record), std::exception);
}
