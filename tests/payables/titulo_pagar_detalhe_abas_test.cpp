// The read-only tabs of the detail: how an advance was compensated, the invoices of a
// title and their due dates, the conversion with the title's own row marked, the
// advances that paid a title, cancelled payments and settlements, and the approvals.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_vencimentos_notas_entrada.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"

#include <QFont>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Opens the title detail on rows written straight into the tables and compares what its read-only
// tabs display. Each test inserts its titles and linked rows first, then calls abre with a title
// key and reads grids, texts and tab visibility inside the callback, while the form is open. Rows
// added after one abre are seen by the next, which is how a test follows a title through several
// states. The expected values are display texts, with a decimal comma and a point for thousands.
class Abas : public quira::test::DetalheFixture {
protected:
    // The cost row of the advance test refers to this code 1.
    Abas() { exec("INSERT INTO QUIRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, 'Adiantamentos')"); }
    // Asks the tab bar and not the page, since a page that is not the current one is hidden even
    // when its tab is shown.
    bool visivel(QWidget *aba) { return d.PageControl1->isTabVisible(d.PageControl1->indexOf(aba)); }
    // The name must be that of a TDBText on the form, as the result of findChild is used directly.
    QString texto(const char *nome) { return d.findChild<vcl::TDBText *>(nome)->text(); }
    // The values of one column of a grid, top to bottom.
    static QStringList coluna(vcl::TDBGrid *g, int col)
    {
        // DisplayRole gives the text as formatted for the user, so an amount of 300 comes back as
        // 300,00.
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, col).data(Qt::DisplayRole).toString();
        return out;
    }
    // The category is fixed at 1. Its row in CATEGORIA_NOTA_ENTRADA is not made here, so a test
    // that reads the category's description inserts it first.
    void nota(int id, const char *numero, double total)
    {
        exec(QString("INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE,"
                     " VALOR_TOTAL, ID_CATEGORIA_NOTA_ENTRADA) VALUES (%1, '%2', 'NF', '1', %3, 1)")
                 .arg(id)
                 .arg(numero)
                 .arg(total));
    }
    // One instalment, which ties an invoice to a title. The invoice and the title are separate
    // rows that the test adds itself.
    void vencimento(int id, int nota, int titulo, double valor, double pago)
    {
        exec(QString("INSERT INTO QUIRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA,"
                     " SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_PAGO) VALUES (%1, %2, %3, %4, %5)")
                 .arg(id)
                 .arg(nota)
                 .arg(titulo)
                 .arg(valor)
                 .arg(pago));
    }
};

TEST_F(Abas, AnAdvanceCompensatedByTwoInstalmentsAndAReimbursementShowsItsBalance)
{
    exec("INSERT INTO QUIRA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA_NOTA_ENTRADA, DESCRICAO) VALUES (1, 'Revenda')");
    adiciona({1, +5, {}, "A", "QUIRA", 1, 10, 1000});
    // Names advance 7, whose own row is inserted after the first opening. Until then the
    // reimbursed total is 0,00.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = 7 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    exec("INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)"
         " VALUES (1, 1, 1, 1000)");
    nota(10, "1001", 900);
    nota(11, "1002", 200);
    vencimento(1, 10, 1, 300, 300);
    vencimento(2, 11, 1, 200, 200);
    // The compensated total is the sum of the instalments, 300 + 200 = 500, and not of the
    // invoices, which add up to 1100. The balance is 1000 - 500 = 500.
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(texto("VALOR_ADIANTAMENTO"), "1.000,00");
        EXPECT_EQ(texto("T_COMPENSADO"), "500,00");
        EXPECT_EQ(texto("T_RESARCIDO"), "0,00");
        EXPECT_EQ(texto("SALDO"), "500,00");
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 0), (QStringList{"1001", "1002"}));
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 5), (QStringList{"1 - Revenda", "1 - Revenda"}));
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 7), (QStringList{"300,00", "200,00"}));
    });
    // A receivable raised to reimburse it, partly received.
    exec("INSERT INTO QUIRA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, VALOR_ADIANTAMENTO) VALUES (7, 1000)");
    // Of the 400 to be received, the 150 already paid counts as reimbursed, so the balance becomes
    // 1000 - 500 - 150 = 350.
    exec("INSERT INTO QUIRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_PAGO) VALUES (1, 400, 150)");
    exec("INSERT INTO QUIRA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR,"
         " SEQUENCIAL_TITULO_RECEBER) VALUES (1, 7, 1)");
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(texto("T_COMPENSADO"), "500,00");
        EXPECT_EQ(texto("T_RESARCIDO"), "150,00");
        EXPECT_EQ(texto("SALDO"), "350,00");
    });
    // A refused advance counts nothing but what settlement kinds paid with it.
    adiciona({2, +5});
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT, SEQUENCIAL_TITULO_PAGAR,"
         " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (1, 2, 1, 120)");
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // Once the advance is refused, neither the 500 of the instalments nor the 150 received lowers
    // the balance. What is left is the 120 that paid title 2: 1000 - 120 = 880.
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(texto("T_COMPENSADO"), "120,00");
        EXPECT_EQ(texto("SALDO"), "880,00");
        EXPECT_EQ(coluna(d.dbgTipoBaixa, 0), QStringList{"2"});
    });
}

TEST_F(Abas, TheDueDatesOfAnInvoiceListItsTitlesInEmissionAndDueOrder)
{
    nota(10, "1001", 1000);
    adiciona({1, +40, {}, "M"});
    adiciona({2, +10, {}, "M"});
    adiciona({3, +25, {}, "M"});
    // Title 1 moves to a later emission day than adiciona gave it and also has the latest due
    // date, so it ends the list. Titles 2 and 3 follow their due dates, +10 before +25.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET DATA_EMISSAO = DATA_EMISSAO + 1 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    vencimento(1, 10, 1, 400, 0);
    vencimento(2, 10, 2, 600, 0);
    // the invoice's own title without instalments of its own
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 10 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
    abre(2, [&](Detalhe &) {
        ASSERT_EQ(coluna(d.dbgNotaEntrada, 0), QStringList{"1001"});
        bool mostrou = false;
        // The hook is set before the click, because it has to look at the dialog and close it
        // while the click is still being handled.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            mostrou = true;
            auto *dialogo = qobject_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada *>(f);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), "Vencimentos da Nota de Entrada");
            // The dialog works from the invoice's key, 10, not from its printed number, 1001.
            EXPECT_EQ(dialogo->pb_Sequencial_Nota_Entrada, 10);
            // Title 3 has no instalment and appears through its own SEQUENCIAL_NOTA_ENTRADA,
            // between the two that do have one.
            EXPECT_EQ(coluna(dialogo->DBGrid1, 1), (QStringList{"2", "3", "1"}));
            EXPECT_EQ(coluna(dialogo->DBGrid1, 0).first(), "Notas de Entradas");
            // The first row is title 2. 100,00 is neither its instalment of 600 nor the invoice's
            // total of 1000.
            EXPECT_EQ(coluna(dialogo->DBGrid1, 6).first(), "100,00");
            f->setModalResult(vcl::mrCancel);
        });
        d.SpeedButton6->click();
        // The checks on the dialog run inside the hook, so without this flag the test would pass
        // if no dialog came up.
        EXPECT_TRUE(mostrou);
    });
    // Title 4 has no invoice, so neither the button nor the menu item may open the dialog.
    adiciona({4, +5});
    abre(4, [&](Detalhe &) {
        bool mostrou = false;
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            mostrou = true;
            f->setModalResult(vcl::mrCancel);
        });
        d.SpeedButton6->click();
        d.Vencimentos1->trigger();
        EXPECT_FALSE(mostrou);
        // The hook never fired here. It refers to the local mostrou, so it must be dropped before
        // this callback ends.
        vcl::TForm::whenNextShown(nullptr);
    });
}

TEST_F(Abas, TheConversionMarksTheTitlesOwnRowInNavyBold)
{
    adiciona({2, +5, {}, "O"});
    adiciona({8, -5, -5});
    adiciona({9, -5, -5});
    adiciona({5, +5});
    exec("INSERT INTO QUIRA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)"
         " VALUES (3, 1, SYSDATE, 200)");
    // Conversion 3 turns titles 8 and 9 into title 2, with 120 + 80 making up the 200 of its
    // header.
    exec("INSERT INTO QUIRA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,"
         " SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 3, 8, 2, 120), (2, 3, 9, 2, 80)");
    // The same conversion is opened from its destination and from one of its origins. Both show
    // the same rows; what changes is the marked one, in dbg_Destino for title 2 and in dbg_Origem
    // for title 8.
    for (int chave : {2, 8}) {
        abre(chave, [&](Detalhe &) {
            ASSERT_TRUE(visivel(d.tbs_Conversao)) << chave;
            d.PageControl1->setCurrentWidget(d.tbs_Conversao);
            settle();
            EXPECT_EQ(coluna(d.dbg_Origem, 2), (QStringList{"8", "9"}));
            EXPECT_EQ(coluna(d.dbg_Origem, 7), (QStringList{"120,00", "80,00"}));
            EXPECT_EQ(coluna(d.dbg_Destino, 2), QStringList{"2"});
            EXPECT_EQ(texto("VALOR_CONVERSAO"), "200,00");
            for (vcl::TDBGrid *g : {d.dbg_Origem, d.dbg_Destino}) {
                g->clearFocus();
                for (int r = 0; r < g->model()->rowCount(); ++r) {
                    // Column 2 holds the title's key and decides which row is expected to stand
                    // out; the colour and font are then read from another cell of that row.
                    const bool dele = g->model()->index(r, 2).data().toInt() == chave;
                    const QModelIndex cell = g->model()->index(r, 4);
                    // Qt::darkBlue is the navy of the test's name, RGB 0, 0, 128.
                    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), dele ? QColor(Qt::darkBlue) : QColor(Qt::black));
                    EXPECT_EQ(cell.data(Qt::FontRole).value<QFont>().bold(), dele);
                }
            }
        });
    }
    // Title 5 takes part in no conversion: the tab is hidden and both grids are empty.
    abre(5, [&](Detalhe &) {
        EXPECT_FALSE(visivel(d.tbs_Conversao));
        EXPECT_EQ(d.dbg_Origem->model()->rowCount(), 0);
        EXPECT_EQ(d.dbg_Destino->model()->rowCount(), 0);
    });
}

TEST_F(Abas, TheAdvancesThatPaidATitleAndTheirTotal)
{
    adiciona({1, +5});
    adiciona({6, -5, -5, "A", "QUIRA", 1, 11, 300});
    adiciona({7, -5, {}, "A", "QUIRA", 1, 10, 500});
    // The total adds the amounts used from the advances, 30.25 + 50 = 80.25, and not the advances'
    // own values of 300 and 500.
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT, SEQUENCIAL_TITULO_PAGAR,"
         " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (1, 1, 6, 30.25), (2, 1, 7, 50)");
    abre(1, [&](Detalhe &) {
        EXPECT_TRUE(visivel(d.tabTitulosAdiantamento));
        EXPECT_EQ(coluna(d.dbgTitulosAdiantamento, 0), (QStringList{"6", "7"}));
        EXPECT_EQ(coluna(d.dbgTitulosAdiantamento, 4), (QStringList{"XYZ SERVICOS SA", "ABC COMERCIO LTDA"}));
        EXPECT_EQ(d.lblTotalPago->text(), "80,25");
    });
    // Title 6 is on the paying side. The tab is for titles that were paid, so it stays hidden
    // here.
    abre(6, [&](Detalhe &) { EXPECT_FALSE(visivel(d.tabTitulosAdiantamento)); });
}

TEST_F(Abas, CancelledPaymentsAndSettlementsNewestFirst)
{
    adiciona({1, +5});
    adiciona({2, +5});
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, DATA_PAGAMENTO)"
         " VALUES (5, 15, SYSDATE - 9), (6, 16, SYSDATE - 4)");
    // 30/12/1899 is day zero of the Delphi date type and stands for no date, so the grid leaves
    // that cell blank. Payment 6 was cancelled after payment 5 and is listed first.
    exec("INSERT INTO QUIRA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR,"
         " SEQUENCIAL_PAGAMENTO, RETORNO, DATA_BAIXA, USUARIO, DATA)"
         " VALUES (1, 1, 5, 'R', TO_DATE('30/12/1899', 'DD/MM/YYYY'), 'ANA', SYSDATE - 8),"
         " (2, 1, 6, 'F', TO_DATE('01/03/2027', 'DD/MM/YYYY'), 'QUIRA', SYSDATE - 3)");
    // The third row has the same document number 1 but TIPO R, so it must not appear among the
    // cancelled settlements of the payable.
    exec("INSERT INTO QUIRA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, DATA, VALOR,"
         " USUARIO, DATA_CRIACAO) VALUES (1, 'P', 1, SYSDATE - 20, 1234.5, 'ANA', SYSDATE - 10),"
         " (2, 'P', 1, SYSDATE - 5, 100, 'QUIRA', SYSDATE - 2), (3, 'R', 1, SYSDATE, 9, 'X', SYSDATE)");
    abre(1, [&](Detalhe &) {
        EXPECT_TRUE(visivel(d.TabSheet7));
        EXPECT_EQ(coluna(d.dbgCancelamentoPagFor, 0), (QStringList{"6", "5"}));
        EXPECT_EQ(coluna(d.dbgCancelamentoPagFor, 4), (QStringList{"Finalizado", "Rejeitado"}));
        EXPECT_EQ(coluna(d.dbgCancelamentoPagFor, 5), (QStringList{"01/03/2027", ""}));
        EXPECT_EQ(coluna(d.dbgHistoricoCancelamento, 3), (QStringList{"100,00", "1.234,50"}));
    });
    // Title 2 has no cancellation of either kind. The tab of electronic payments disappears, while
    // the one of settlements stays, with an empty grid.
    abre(2, [&](Detalhe &) {
        EXPECT_FALSE(visivel(d.TabSheet7));
        EXPECT_TRUE(visivel(d.tbHistoricoCancelamentoBaixa));
        EXPECT_EQ(d.dbgHistoricoCancelamento->model()->rowCount(), 0);
    });
}

TEST_F(Abas, TheApprovalHistoryStartsWithTheCreationWhenApprovalsAreCounted)
{
    adiciona({1, +5});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET DATA_CRIACAO = SYSDATE - 30 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // The rows go in out of order, with key 14 first, so the grid has to sort them. The codes V,
    // R, N and A have texts of their own, and X is shown as "Pendente".
    exec("INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
         " DATA) VALUES (14, 1, 'A', 'DIR', SYSDATE - 1), (11, 1, 'V', 'ANA', SYSDATE - 5), (12, 1, 'R', 'BIA', SYSDATE - 4),"
         " (13, 1, 'N', 'DIR', SYSDATE - 3), (15, 1, 'X', 'DIR', SYSDATE)");
    // The grid is filled even while its tab is hidden. The parameter set further down changes the
    // tab's visibility.
    abre(1, [&](Detalhe &) {
        EXPECT_FALSE(visivel(d.tbsHistoricoAprovacao));
        EXPECT_EQ(coluna(d.dbgHistoricoAprovacao, 0),
                  (QStringList{"Criação", "Visto", "Redirecionada", "Não Aprovado", "Aprovação", "Pendente"}));
        // The creation line has no row in TITULO_PAGAR_APROVACAO; its user is the title's own.
        EXPECT_EQ(coluna(d.dbgHistoricoAprovacao, 1).first(), "QUIRA");
    });
    exec("UPDATE QUIRA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2");
    abre(1, [&](Detalhe &) { EXPECT_TRUE(visivel(d.tbsHistoricoAprovacao)); });
}

TEST_F(Abas, TheInvoicesOfACattleSettlementTheTitlePays)
{
    adiciona({1, +5});
    nota(10, "2001", 700);
    nota(11, "2002", 300);
    exec("INSERT INTO QUIRA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, VALOR_ADIANTAMENTO)"
         " VALUES (4, 77, TO_DATE('02/03/2027', 'DD/MM/YYYY'), 50)");
    // No instalment links these invoices to the title. The path runs through settlement 4, which
    // lists both invoices and names title 1 in its form of payment.
    exec("INSERT INTO QUIRA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (4, 10), (4, 11)");
    exec("INSERT INTO QUIRA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR)"
         " VALUES (1, 4, 1)");
    // Invoice 10 also belongs to purchase order 3, yet the last column must still show cattle
    // order 77 with the settlement's date.
    exec("INSERT INTO QUIRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA) VALUES (10, 3)");
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 0), (QStringList{"2001", "2002"}));
        // Without instalments this column shows the invoice totals, 700 and 300.
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 7), (QStringList{"700,00", "300,00"}));
        // The settlement's advance of 50 is repeated on both invoices, not divided between them.
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 8), (QStringList{"50,00", "50,00"}));
        EXPECT_EQ(coluna(d.dbgNotaEntrada, 9), (QStringList{"77 - 02/03/2027", "77 - 02/03/2027"}));
    });
}

} // namespace
