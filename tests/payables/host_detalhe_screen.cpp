// The title detail as the ERP reaches it: "Financeiro", "Títulos a pagar", then a new
// title typed field by field with Tab, the company searched with F3, and a pending
// forecast that an invoice instalment lists turned into another expense, its invoices
// dropped with the save; every tab clicked; the boxes answered by clicks.

#include "tests/payables/host_screen_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace host_detalhe_screen {

namespace {

using namespace quira::test::host_screen;

using HostDetalhe = HostScreen;


// Takes a title detail from the main window's menu to its save, then checks the rows left in the
// database. The handlers are nested: each quandoAparecer or quandoModal is set before the key or
// click that opens its window, and flags captured by reference tell the end of the test which of
// them ran. A new title is typed and thrown away first, then title 27 goes from forecast to
// another expense. Origins are picked by caption inside RG_Origem; a caption that is not there
// records a failure and gives null, which the callers do not check.
QRadioButton *item(QWidget *detalhe, const char *caption)
{
    for (QRadioButton *b : detalhe->findChild<QGroupBox *>(QStringLiteral("RG_Origem"))->findChildren<QRadioButton *>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    ADD_FAILURE() << "no origin item " << caption;
    return nullptr;
}

QString liquido(QWidget *detalhe) { return filho<QLabel>(detalhe, "ValorLiquido")->text(); }

// Selects what the box holds and types over it, then Tab.
void sobrescreve(QWidget *detalhe, const char *nome, const QString &texto)
{
    auto *edit = filho<QLineEdit>(detalhe, nome);
    // The focus is checked before typing, so a change in the tab order is reported here with the
    // field's name. It is an EXPECT, so the typing still goes on in the named field.
    EXPECT_EQ(QApplication::focusWidget(), edit) << nome;
    edit->selectAll();
    digita(edit, texto);
    tecla(detalhe, Qt::Key_Tab);
}

TEST_F(HostDetalhe, ATitleTypedByKeysAndAForecastThatDropsItsInvoices)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool listaVista = false, novoVisto = false, previsaoVista = false;
    // Collects the boxes answered. The count at the end is five: one for the new title thrown
    // away, and four for the forecast (two on the change of origin, two on closing).
    QStringList respondidas;

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        listaVista = true;
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            novoVisto = true;
            d->resize(1500, 780);
            auto *numero = filho<QLineEdit>(d, "DBEdit1");
            QTest::mouseClick(numero, Qt::LeftButton);
            numero->selectAll();
            digita(numero, QString::fromUtf8("NF Nº 1.234/ção"));
            tecla(d, Qt::Key_Tab);
            // The field rewrites what was typed: "º" becomes a full stop and "ã" loses its tilde,
            // while "ç" stays. The last query of the test searches for this rewritten text.
            EXPECT_EQ(numero->text(), QString::fromUtf8("NF N. 1.234/çao"));

            // Due five days ago: the fine and the daily interest count.
            auto *vencimento = filho<QDateEdit>(d, "DBDateEdit2");
            QTest::mouseClick(vencimento, Qt::LeftButton);
            // Digits alone, day first; the editor's own separators are stepped over.
            digita(vencimento, QDate::currentDate().addDays(-5).toString("ddMMyyyy"));
            tecla(d, Qt::Key_Tab);
            EXPECT_EQ(filho<QDateEdit>(d, "DBDateEdit3")->date(), QDate::currentDate().addDays(-5));
            tecla(d, Qt::Key_Tab);  // the due date, taken from the original one
            tecla(d, Qt::Key_Tab);  // the currency
            sobrescreve(d, "DBEdit7", "1000");
            EXPECT_EQ(liquido(d), "1.000,00");
            sobrescreve(d, "dbMultaPerc", "2");
            EXPECT_EQ(filho<QLineEdit>(d, "DBEdit8")->text(), "20");
            EXPECT_EQ(liquido(d), "1.020,00");
            tecla(d, Qt::Key_Tab);  // the fine amount
            sobrescreve(d, "dbMoraPerc", "0,15");
            // 0,15% of 1.000,00 is 1,50 a day. Five days late make 7,50, so the net amount is
            // 1.000,00 + 20,00 + 7,50 = 1.027,50.
            EXPECT_EQ(filho<QLineEdit>(d, "DBEdit9")->text(), "1,5");
            EXPECT_EQ(liquido(d), "1.027,50");
            tecla(d, Qt::Key_Tab);  // the daily amount
            tecla(d, Qt::Key_Tab);  // the interest amount
            tecla(d, Qt::Key_Tab);  // the boleto fee
            sobrescreve(d, "AdrockDBCalcEdit4", "10");
            EXPECT_TRUE(focoChegaEm("DBComboBox1"));
            EXPECT_TRUE(filho<QDateEdit>(d, "DBDateEdit4")->isEnabled());
            EXPECT_EQ(liquido(d), "1.027,50");  // no discount date yet
            tecla(d, Qt::Key_Tab);
            EXPECT_TRUE(focoChegaEm("DBDateEdit4"));

            // F3 in the company asks which one; the second is chosen.
            QTest::mouseClick(filho<QLineEdit>(d, "DBEdit20"), Qt::LeftButton);
            quandoModal("quira::framework::TF_PesquisaGlobal5", [](QWidget *pesquisa) {
                auto *grade = filho<QAbstractItemView>(pesquisa, "DBGrid1");
                // Stays -1 when company 2 is not listed. The ASSERT below then leaves this
                // handler, not the test.
                int linha = -1;
                for (int r = 0; r < grade->model()->rowCount(); ++r)
                    if (grade->model()->index(r, 0).data(Qt::EditRole).toInt() == 2)
                        linha = r;
                ASSERT_GE(linha, 0);
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                                  grade->visualRect(grade->model()->index(linha, 1)).center());
                QTest::mouseClick(filho<QToolButton>(pesquisa, "B_OK"), Qt::LeftButton);
            });
            // The company is read right after this key, so the search must have been answered and
            // closed by the time the call returns.
            tecla(d, Qt::Key_F3);
            EXPECT_EQ(filho<QLineEdit>(d, "DBEdit20")->text(), "2");
            EXPECT_EQ(filho<QLineEdit>(d, "RazaoSocialEmpresa")->text(), QString::fromUtf8("Quira Demonstração Filial Sul Ltda"));

            // Set before Esc, which raises the question. "Não" throws the typed title away, and
            // the last query checks that nothing of it was stored.
            responde("Dados alterados. Deseja gravar o registro?", QString::fromUtf8("&Não"), &respondidas);
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseClick(filho<QToolButton>(lista, "B_Novo"), Qt::LeftButton);

        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int previsao = linhaDe(grade, 27);
        ASSERT_GE(previsao, 0);
        // The same class name is awaited a second time, so the new title's screen has to be
        // finished with before this handler is set.
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            previsaoVista = true;
            d->resize(1500, 780);
            EXPECT_TRUE(item(d, "Previsões")->isChecked());
            EXPECT_FALSE(item(d, "Notas de Entradas")->isEnabled());
            responde(QString::fromUtf8("As notas relacionadas ao título serão excluidas!"), QString::fromUtf8("&Não"),
                     &respondidas);
            QTest::mouseClick(item(d, "Outras Despesas"), Qt::LeftButton);
            // The refusal puts the origin back: the click on "Outras Despesas" must not leave the
            // button checked while the invoices are kept.
            EXPECT_TRUE(item(d, "Previsões")->isChecked());
            responde(QString::fromUtf8("Confirma a exclusão?"), QStringLiteral("&Sim"), &respondidas);
            QTest::mouseClick(item(d, "Outras Despesas"), Qt::LeftButton);
            EXPECT_TRUE(item(d, "Outras Despesas")->isChecked());

            auto *abas = filho<QTabWidget>(d, "PageControl1");
            QStringList vistas;
            // Hidden tabs still count in the widget, so they are skipped and the index compared
            // below is the widget's own, not a position among the visible ones.
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabVisible(i)) {
                    clicaAba(abas, abas->tabText(i));
                    EXPECT_EQ(abas->currentIndex(), i) << abas->tabText(i).toStdString();
                    vistas << abas->tabText(i);
                }
            EXPECT_TRUE(vistas.contains("Nota Entrada") == false);  // another expense shows no invoices
            EXPECT_TRUE(vistas.contains(QString::fromUtf8("Histórico Pagamento")));

            // "Cancelar" keeps the detail open with its changes pending, which is why the second
            // Esc asks the same question again; "&Sim" then saves.
            responde("Dados alterados. Deseja gravar o registro?", QStringLiteral("Cancelar"), &respondidas);
            tecla(d, Qt::Key_Escape);
            EXPECT_TRUE(d->isVisible());
            responde("Dados alterados. Deseja gravar o registro?", QStringLiteral("&Sim"), &respondidas);
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {},
                           grade->visualRect(grade->model()->index(previsao, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    // The flag matters as much as the missing window: before the list first shows there is no
    // F_Titulo_Pagar either, and the wait would end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listaVista && !janela("F_Titulo_Pagar"); }, 60000));
    EXPECT_TRUE(novoVisto);
    EXPECT_TRUE(previsaoVista);
    EXPECT_EQ(respondidas.size(), 5);
    // "Outras Despesas" is stored as "D". Together with the next query this shows that the save
    // changed the origin and removed the instalments that pointed at the title.
    EXPECT_EQ(valor("SELECT ORIGEM FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 27").toString(), "D");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 27").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'NF N. 1.234%'").toInt(), 0);
}

} // namespace

} // namespace host_detalhe_screen
