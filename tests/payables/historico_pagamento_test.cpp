// The payment history of a title: the summary's captions and rows per currency, the
// settled totals, the day's rate and the exchange closing, the payments no modality
// row covers, the reversals in red and the printed history.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/historico_pagamento.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"

using namespace quira::payables;

namespace {

// Checks the history first as a plain calculation, from configured and paid currencies to captions
// and rows, then on the open detail. The screen tests start from the constructor's setup: dollar
// as index 2, configured as the first foreign currency, and euro as index 3. Configuration,
// payments and reversals are written before abre, whose callback looks at panels, queries and
// printed pages while the detail shows.
TEST(LegendasResumo, TheCaptionsAndRowsFollowTheCurrenciesTheTitleWasPaidIn)
{
    // The last figure chooses how foreign currencies count. With 0 the configured first currency
    // has its settled row even when nothing was paid in it; with 1 only currencies paid in give
    // rows, so none paid means none shown. emAberto is the row of the open balance: 5 while a
    // foreign settled row shows, 3 when none does.
    const struct {
        const char *nome;
        CifrasDoResumo cifras;
        QString moedaNacional, moedaEstrangeira, liquidado1, liquidado2;
        bool mostra1, mostra2;
        int emAberto;
    } casos[] = {
        {"no configuration", {false}, "Moeda Nacional", "", "Liquidado", "Liquidado", false, true, 3},
        {"national only", {true, "R$", "", "", "", 0}, "Moeda Nacional (R$) ", "US$", "Liquidado", "Liquidado", false,
         false, 3},
        {"a first foreign currency, nothing paid abroad", {true, "R$", "US$", "", "", 0}, "Moeda Nacional (R$) ", "US$",
         "Liquidado (US$) ", "Liquidado", true, false, 5},
        {"counted by the currencies paid in: one", {true, "R$", "US$", "US$", "", 1}, "Moeda Nacional (R$) ",
         "US$ (US$) ", "Liquidado (US$) ", "Liquidado", true, false, 5},
        {"two currencies paid in", {true, "R$", "US$", "€", "US$", 0}, "Moeda Nacional (R$) ", "US$ (€) ",
         "Liquidado (€) ", "Liquidado (US$) ", true, true, 5},
        {"counted by the currencies paid in: none", {true, "R$", "US$", "", "", 1}, "Moeda Nacional (R$) ",
         "US$ () ", "Liquidado", "Liquidado", false, false, 3},
    };
    for (const auto &c : casos) {
        // The second argument is the base of the foreign caption: kept bare, or followed by the
        // currency paid in, as in US$ (€).
        const LegendasResumo l = CalculaLegendasResumo(c.cifras, QStringLiteral("US$"));
        EXPECT_EQ(l.moedaNacional, c.moedaNacional) << c.nome;
        EXPECT_EQ(l.moedaEstrangeira, c.cifras.existe ? c.moedaEstrangeira : QString()) << c.nome;
        EXPECT_EQ(l.linhaVisivel(3), c.mostra1) << c.nome;
        if (c.mostra1) {
            EXPECT_EQ(l.liquidado1, c.liquidado1) << c.nome;
        }
        if (c.mostra2) {
            EXPECT_EQ(l.liquidado2, c.liquidado2) << c.nome;
        }
        // Row 4 shows only while the open balance is in row 5. With no configuration its caption
        // is still compared, but the balance sits in row 3 and row 4 stays hidden.
        EXPECT_EQ(l.linhaVisivel(4), c.mostra2 && c.emAberto == 5) << c.nome;
        EXPECT_EQ(l.linhaEmAberto, c.emAberto) << c.nome;
        EXPECT_TRUE(l.linhaVisivel(2)) << c.nome;
    }
}

class Historico : public quira::test::DetalheFixture {
protected:
    Historico()
    {
        exec("INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$'), (3, 'Euro', '€')");
        exec("INSERT INTO QUIRA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, SYSDATE - 3, 5), (3, SYSDATE - 3, 6)");
        exec("UPDATE QUIRA.CONFIG_QUIRA SET MOEDA_ESTRANGEIRA1 = 2");
    }
    // A payment of the title in `moeda`, through bank movement `movimento`.
    void pagamento(int chave, int id, int movimento, int moeda, double valor, const char *extra = "NULL")
    {
        // id also sets the age: movement and payment are dated id days back, so a higher id is an
        // older payment. extra goes into the SQL as text for the modality column, NULL unless the
        // test gives a modality.
        exec(QString("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ESPECIE, DOCUMENTO, DATA,"
                     " VALOR, SITUACAO) VALUES (%1, 'TED', '%1', SYSDATE - %2, %3, NULL)")
                 .arg(movimento)
                 .arg(id)
                 .arg(valor));
        exec(QString("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                     " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR, VALOR_LIQUIDO, MOEDA_PAGAMENTO,"
                     " ID_TITULO_PAGAR_MODALIDADE, DATA_CRIACAO) VALUES (%1, %2, %3, SYSDATE - %1, %4, %4, %5, %6, SYSDATE)")
                 .arg(id)
                 .arg(chave)
                 .arg(movimento)
                 .arg(valor)
                 .arg(moeda)
                 .arg(extra));
    }
    void estorno(int chave, int id, double valor)
    {
        // A reversal takes two movements of the same value: the undone one at 900 + id and the one
        // that undoes it at 950 + id, clear of the 101 and up that the payments use. Ids under 50
        // keep the two ranges apart.
        exec(QString("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ESPECIE, DOCUMENTO, DATA, VALOR)"
                     " VALUES (%1, 'TED', '%1', SYSDATE - 9, %2), (%3, 'EST', '%1', SYSDATE - 8, %2)")
                 .arg(900 + id)
                 .arg(valor)
                 .arg(950 + id));
        exec(QString("INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_ESTORNADO,"
                     " SEQUENCIAL_MOVIMENTO_ESTORNO, DATA, USUARIO) VALUES (%1, %2, %3, SYSDATE - 8, 'QUIRA')")
                 .arg(id)
                 .arg(900 + id)
                 .arg(950 + id));
        // No PAGAMENTO_TITULO row is written, so this row is what ties the undone payment and its
        // reversal to the title.
        exec(QString("INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
                     " SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (%1, %1, %2, %3, %3, 1)")
                 .arg(id)
                 .arg(chave)
                 .arg(valor));
    }
    void moeda(int chave, int indice)
    {
        exec(QString("UPDATE QUIRA_FIN.TITULO_PAGAR SET CODIGO_INDICE = %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                 .arg(indice)
                 .arg(chave));
    }
    // The summary rows that show, top to bottom, by caption.
    QStringList linhas()
    {
        settle();
        QList<QPair<int, QString>> vistas;
        // A label can be visible to Qt and still lie below the panel's edge, so its bottom is
        // compared with the panel's height too. Sorting by y then gives the order on screen,
        // whatever the order of linhasResumo.
        for (int i = 0; i < Detalhe::kLinhasResumo; ++i)
            if (d.linhasResumo[i].rotulo->isVisibleTo(d.Panel3)
                && d.linhasResumo[i].rotulo->y() + d.linhasResumo[i].rotulo->height() <= d.Panel3->height())
                vistas.append({d.linhasResumo[i].rotulo->y(), d.linhasResumo[i].rotulo->text()});
        std::sort(vistas.begin(), vistas.end());
        QStringList out;
        for (const auto &v : vistas)
            out << v.second;
        return out;
    }
};

TEST_F(Historico, ANationalTitleShowsFourRowsWithoutAGapAndPrintsThemSo)
{
    // Takes back the constructor's foreign currency, so the foreign settled rows drop out and the
    // open balance has to move up.
    exec("UPDATE QUIRA.CONFIG_QUIRA SET MOEDA_ESTRANGEIRA1 = NULL");
    adiciona({1, +5});
    pagamento(1, 1, 101, 1, 30);
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(linhas(), (QStringList{"Original", "Atualizado", "Liquidado", "Em Aberto"}));
        EXPECT_EQ(d.lbMoedaNacional->text(), "Moeda Nacional (R$) ");
        EXPECT_TRUE(d.pCotacao->isHidden());
        EXPECT_TRUE(d.pMoedaEstrangeira->isHidden());
        EXPECT_EQ(d.pMoedaNacional->width(), 608);
        const report::PreparedReport pages = d.RB_Relatorio()->prepare();
        ASSERT_EQ(pages.pageCount(), 1);
        QList<QPair<double, QString>> resumo;
        for (const report::PageItem &item : pages.pages[0].items)
            if (QStringList{"Original", "Atualizado", "Liquidado", "Em Aberto"}.contains(item.text))
                resumo.append({item.rect.top(), item.text});
        std::sort(resumo.begin(), resumo.end());
        ASSERT_EQ(resumo.size(), 4);
        EXPECT_EQ(resumo[3].second, "Em Aberto");
        // If the hidden rows kept their place on paper, the last distance would be larger than the
        // first one.
        const double passo = resumo[1].first - resumo[0].first;
        EXPECT_NEAR(resumo[3].first - resumo[2].first, passo, 0.2);  // no gap
        for (const char *t : {"Histórico Pagamento", "Empresa:", "Fornecedor:", "Vencimento:", "N° Título:", "Valor:",
                              "Conc.", "Acréscimos", "Líquido", "Usuário", "30,00"})
            EXPECT_TRUE(pages.pageTexts(0).contains(t)) << t;
    });
}

TEST_F(Historico, TheFirstAndSecondForeignCurrenciesCountByTheConfiguration)
{
    adiciona({1, +5});
    moeda(1, 2);
    // First goes by id here, not by the oldest date: payment 1 is dated yesterday and payment 2
    // the day before.
    pagamento(1, 1, 101, 3, 100);  // the first payment abroad is in euros
    pagamento(1, 2, 102, 2, 400);
    pagamento(1, 3, 103, 1, 1650);
    for (int conta : {0, 1}) {
        exec(QString("UPDATE QUIRA.CONFIG_QUIRA SET CONTA_MOEDA_INTERNACIONAL = %1").arg(conta));
        abre(1, [&](Detalhe &) {
            EXPECT_EQ(linhas(), (QStringList{"Original", "Atualizado", "Liquidado", "Liquidado (€) ", "Liquidado (US$) ",
                                             "Em Aberto"}))
                << conta;
            EXPECT_EQ(d.lbMoedaEstrangeira->text(), "US$ (€) ");
            EXPECT_DOUBLE_EQ(d.Q_Resumo.FieldByName("VALOR_LIQUIDADO_N")->AsFloat(), 1650);
            // By the configured first foreign currency, or by the first currency paid in.
            EXPECT_DOUBLE_EQ(d.Q_Resumo.FieldByName("VALOR_LIQUIDADO1_E")->AsFloat(), conta == 0 ? 400 : 100) << conta;
            // With 0 both columns hold the 400 in dollars, as the configured currency is also the
            // second one paid in; with 1 they part into 100 in euros and 400 in dollars.
            EXPECT_DOUBLE_EQ(d.Q_Resumo.FieldByName("VALOR_LIQUIDADO2_E")->AsFloat(), 400) << conta;
            EXPECT_FALSE(d.pCotacao->isHidden());
            EXPECT_EQ(d.pMoedaEstrangeira->x(), 680);
            EXPECT_EQ(d.pMoedaNacional->width(), 409);
        });
        lista.hide();
    }
}

TEST_F(Historico, TheDaysRateShowsForASecondForeignCurrencyAndTheClosingOnlyAbroad)
{
    adiciona({1, +5});
    adiciona({2, +5});
    adiciona({3, +5});
    moeda(2, 2);
    moeda(3, 3);
    // Without a WHERE the national title 1 gets a closing as well, yet its fields are expected
    // null and zero once it is open. Title 2 is in the configured first currency and shows the
    // closing without the day's rate; title 3, in the other currency, shows both.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET DATA_FECHAMENTO_CAMBIO = SYSDATE, VALOR_FECHAMENTO_CAMBIO = 5.1");
    const struct {
        int chave;
        bool cotacaoDia, fechamento;
    } casos[] = {{1, false, false}, {2, false, true}, {3, true, true}};
    for (const auto &c : casos)
        abre(c.chave, [&](Detalhe &) {
            EXPECT_EQ(!d.lblCotacaoDia->isHidden(), c.cotacaoDia) << c.chave;
            EXPECT_EQ(!d.CotacaoDia->isHidden(), c.cotacaoDia) << c.chave;
            EXPECT_EQ(!d.pnlFechamentoCambio->isHidden(), c.fechamento) << c.chave;
            EXPECT_EQ(campo("DATA_FECHAMENTO_CAMBIO")->IsNull(), !c.fechamento) << c.chave;
            EXPECT_DOUBLE_EQ(campo("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), c.fechamento ? 5.1 : 0) << c.chave;
        });
}

TEST_F(Historico, PaymentsOfAModalityRowAreLeftOutButEveryReversalCounts)
{
    adiciona({1, +5});
    pagamento(1, 1, 101, 1, 300);
    pagamento(1, 2, 102, 1, 200, "1");
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR)"
         " VALUES (1, 1, SYSDATE - 1, 50)");
    exec("INSERT INTO QUIRA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, SITUACAO, DATA, VALOR)"
         " VALUES (1, 1, 'P', SYSDATE - 1, 25), (2, 1, 'A', SYSDATE - 1, 1000)");
    estorno(1, 1, 200);
    abre(1, [&](Detalhe &) {
        // Six rows: two payments, the PAGAMENTO_FATURA row, the PAGAMENTO_FATURA_WF row in state
        // P, and two for the reversal. The row of 1000 in state A is left out.
        EXPECT_EQ(d.Q_Baixa.RecordCount(), 6);
        // TotalPagoSemModalidade narrows Q_Baixa itself and leaves it so, which is why the six
        // rows are counted before the call. The payment of 200 with a modality drops out and the
        // reversal adds nothing, so 300 + 50 + 25 make 375.
        EXPECT_EQ(d.TotalPagoSemModalidade(), rtl::Currency::fromUnits(375));
        EXPECT_TRUE(d.Q_Baixa.SQL.Text().contains("AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
        EXPECT_EQ(d.Q_Baixa.RecordCount(), 5);
    });
    adiciona({2, +5});
    abre(2, [&](Detalhe &) { EXPECT_EQ(d.TotalPagoSemModalidade(), rtl::Currency()); });
}

TEST_F(Historico, AReversalIsRedUnlessItIsTheSelectedCellOfTheFocusedGrid)
{
    adiciona({1, +5});
    pagamento(1, 1, 101, 1, 300);
    estorno(1, 1, 200);
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        settle();
        auto *modelo = d.DBGrid1->model();
        ASSERT_EQ(modelo->rowCount(), 3);
        auto cor = [&](int linha) { return modelo->index(linha, 1).data(Qt::ForegroundRole).value<QColor>(); };
        // The reversal is looked up through the dataset, whose record numbers start at 1 while the
        // model's rows start at 0. The search leaves the query on the last record, so the reversal
        // must be made current again before the colours are read.
        int estornada = -1;
        for (int r = 0; r < 3; ++r) {
            d.Q_Baixa.SetRecNo(r + 1);
            if (d.Q_Baixa.FieldByName("ESTORNO")->AsInteger() == 1)
                estornada = r;
        }
        ASSERT_GE(estornada, 0);
        d.Q_Baixa.SetRecNo(estornada + 1);
        d.DBGrid1->clearFocus();
        EXPECT_EQ(cor(estornada), QColor(Qt::red));  // current, but the grid has no focus
        EXPECT_EQ(cor(estornada == 0 ? 1 : 0), QColor(Qt::black));
        d.DBGrid1->setFocus();
        settle();
        EXPECT_EQ(cor(estornada), QColor(Qt::white));
        EXPECT_EQ(d.Q_Baixa.FieldByName("SITUACAO")->AsString(), "Aprovado");
    });
}

TEST_F(Historico, PrintingWithoutReceiptsSaysSoAndTheHistoryPrintsInThePreview)
{
    adiciona({1, +5});
    adiciona({2, +5});
    pagamento(2, 1, 101, 1, 30);
    abre(1, [&](Detalhe &) {
        answerer.clear();
        // The handler is called directly so that EAbort reaches EXPECT_THROW; thrown out of a real
        // click it would have to cross Qt's signal delivery, which does not support exceptions.
        EXPECT_THROW(d.b_imprimirClick(d.b_imprimir), rtl::EAbort);
        EXPECT_EQ(textos(), QStringList{"Não há Dados para Imprimir! "});
    });
    abre(2, [&](Detalhe &) {
        int previews = 0;
        // The hook is set before the shortcut is sent, and its counter makes a key press that
        // opens no preview fail the test.
        vcl::TForm::whenNextShown([&](vcl::TForm *preview) {
            ++previews;
            EXPECT_EQ(preview->objectName(), "F_Preview");
            preview->setModalResult(vcl::mrCancel);
        });
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        d.DBGrid1->setFocus();
        settle();
        QTest::keyClick(d.DBGrid1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(previews, 1);
        // The query's controls must be live again after printing; left disabled, the grid would
        // stop following it.
        EXPECT_FALSE(d.Q_Baixa.ControlsDisabled());
    });
}

} // namespace
