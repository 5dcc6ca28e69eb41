// The cost distribution and the instalments as the ERP reaches them: "Financeiro",
// "Títulos a pagar", the office material title; a cost row typed with the object
// searched by F3; then three instalments on a fixed day, the detail going on with the last.

#include "tests/payables/host_screen_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace host_custo_screen {

namespace {

using namespace quira::test::host_screen;

using HostCusto = HostScreen;


// Plays one user session from the main window's menu down to the instalment dialog, then checks
// the stored rows. The callback for a window is registered before the click or key that opens it,
// so the code nests as the windows do: list, detail, cost dialog and object search, then the
// instalment dialog from the same detail. Values seen on the way are kept in locals and checked
// once the list has closed. item looks for a radio button by caption within a group; a wrong
// caption records a failure and gives null.
QRadioButton *item(QWidget *janela, const char *grupo, const char *caption)
{
    for (QRadioButton *b : filho<QWidget>(janela, grupo)->findChildren<QRadioButton *>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    ADD_FAILURE() << "no item " << caption;
    return nullptr;
}

TEST_F(HostCusto, ACostRowTypedWithItsObjectSearchedAndThreeInstalmentsOnAFixedDay)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A window that never opened looks the same as a closed one, so the waits below ask for the
    // flag as well as for the window's absence.
    bool custoVisto = false, parcelasVistas = false;
    int mostrada = 0;
    QStringList respondidas;

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int linha = linhaDe(grade, 20);
        // An ASSERT inside a callback leaves only that callback; the flags it did not get to set
        // then fail the waits further out.
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            d->resize(1300, 760);
            clicaAba(filho<QWidget>(d, "PageControl1"), QString::fromUtf8("Distribuição Financeira"));
            EXPECT_EQ(filho<QLabel>(d, "DistribuidoCusto")->text(), "500,00");
            EXPECT_EQ(filho<QLabel>(d, "ADistribuirCusto")->text(), "280,50");

            quandoAparecer("F_Titulo_Pagar_Detalhe_Custo", [&](QWidget *c) {
                custoVisto = true;
                auto *valor = filho<QLineEdit>(c, "DBEdit1");
                // The new row proposes what is still undistributed, 780,50 less 500,00. The edit
                // shows it without the trailing zero of the label.
                EXPECT_EQ(valor->text(), "280,5");
                EXPECT_EQ(QApplication::focusWidget(), valor);
                tecla(c, Qt::Key_Tab);
                auto *empenho = filho<QLineEdit>(c, "DBEdit3");
                EXPECT_EQ(QApplication::focusWidget(), empenho);
                digita(empenho, "2");
                // Leaving the field is what brings up the description, and the focus then goes on
                // to DBEdit2, where F3 is pressed.
                tecla(c, Qt::Key_Tab);
                EXPECT_EQ(filho<QLineEdit>(c, "DescricaoEmpenho")->text(), "(2) Material de consumo");
                EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(c, "DBEdit2"));
                quandoModal("quira::framework::TF_PesquisaGlobal2", [](QWidget *pesquisa) {
                    auto *g = filho<QAbstractItemView>(pesquisa, "DBGrid1");
                    // The object is found by its code in column 1, so the test does not depend on
                    // the order of the search's rows.
                    int alvo = -1;
                    for (int r = 0; r < g->model()->rowCount(); ++r)
                        if (g->model()->index(r, 1).data(Qt::EditRole).toInt() == 2)
                            alvo = r;
                    ASSERT_GE(alvo, 0);
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(alvo, 0)).center());
                    QTest::mouseClick(filho<QToolButton>(pesquisa, "B_OK"), Qt::LeftButton);
                });
                tecla(c, Qt::Key_F3);
                EXPECT_EQ(filho<QLineEdit>(c, "DBEdit2")->text(), "2");
                EXPECT_EQ(filho<QLineEdit>(c, "DescricaoObjeto")->text(), "(2) Comercial");
                QTest::mouseClick(filho<QToolButton>(c, "B_Grava"), Qt::LeftButton);
            });
            QTest::mouseClick(filho<QToolButton>(d, "b_adiciona"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return custoVisto && !janela("F_Titulo_Pagar_Detalhe_Custo"); }, 20000));
            EXPECT_EQ(filho<QLabel>(d, "DistribuidoCusto")->text(), "780,50");
            EXPECT_EQ(filho<QLabel>(d, "ADistribuirCusto")->text(), "0,00");
            EXPECT_EQ(filho<QAbstractItemView>(d, "DBGrid2")->model()->rowCount(), 2);

            quandoAparecer("F_GerarParcelasContasPagar", [&](QWidget *p) {
                parcelasVistas = true;
                auto *quantas = filho<QLineEdit>(p, "Edit1");
                QTest::mouseClick(quantas, Qt::LeftButton);
                // The selection makes the typed 3 replace whatever the box already holds.
                quantas->selectAll();
                digita(quantas, "3");
                QTest::mouseClick(item(p, "AdrockRadioGroup1", "Dia Fixo"), Qt::LeftButton);
                // Both answers are registered before OK, in the order the boxes come up, because
                // the click itself sets them off.
                responde("Confirma a criação das parcelas?", QStringLiteral("&Sim"), &respondidas);
                responde("Parcelas geradas com sucesso !", QStringLiteral("OK"), &respondidas);
                QTest::mouseClick(filho<QToolButton>(p, "B_OK"), Qt::LeftButton);
                // Waiting for the dialog to be the active modal window again keeps the click on
                // B_Sair from going out while a box still blocks it.
                ASSERT_TRUE(QTest::qWaitFor([&] { return respondidas.size() == 2 && QApplication::activeModalWidget() == p; },
                                            20000));
                QTest::mouseClick(filho<QToolButton>(p, "B_Sair"), Qt::LeftButton);
            });
            QTest::mouseClick(filho<QToolButton>(d, "b_parcela"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return parcelasVistas && !janela("F_GerarParcelasContasPagar"); }, 20000));
            // Read before Escape closes the detail. TIT-2004 is the last of the three new numbers,
            // so 1 means that the detail moved on to it.
            mostrada = filho<QLineEdit>(d, "DBEdit1")->text() == "TIT-2004" ? 1 : 0;
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return custoVisto && parcelasVistas && !janela("F_Titulo_Pagar"); }, 60000));
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(respondidas.size(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20"
                    " AND CODIGO_OBJETO_CUSTO = 2 AND VALOR = 280.5")
                  .toInt(),
              1);
    // Each instalment carries the full 780,50, not a third of it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO IN ('TIT-2002', 'TIT-2003', 'TIT-2004')"
                    " AND VALOR = 780.5")
                  .toInt(),
              3);
    // Two rows mean that the cost row typed in this session was copied along with the earlier one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR C JOIN QUIRA_FIN.TITULO_PAGAR T"
                    " ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR WHERE T.NUMERO_TITULO = 'TIT-2004'")
                  .toInt(),
              2);
}

} // namespace

} // namespace host_custo_screen
