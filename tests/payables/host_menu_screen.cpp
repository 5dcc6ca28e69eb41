// The payable-title list as the ERP reaches it: the host's main window with the loaded
// library, "Financeiro" and "Títulos a pagar" by mouse, and the list driven by keys and
// clicks inside its modal loop, on the demo rows.

#include "tests/payables/host_screen_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using namespace quira::test::host_screen;

using HostMenu = HostScreen;

// Drives the title list inside its own window: row colours, search fields, the company filter, a
// new title, a locked title, a column drag and the print preview. The steps share one list and
// build on each other: the company filtered when B_Novo is clicked is the one the new title is
// saved under, and the filter is cleared again before title 23 is looked for. Handlers for the
// detail and the preview are set just before the click that opens them. The menu is then used a
// second time to show that the list can be opened again.
TEST_F(HostMenu, TheListFromTheMainWindowMenu)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int listasAbertas = 0;
    bool detalheVisto = false, vistaSomenteLeitura = false, previewVisto = false;

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        ++listasAbertas;
        EXPECT_EQ(lista->windowTitle(), "Título a Pagar");
        auto *grid = filho<QAbstractItemView>(lista, "DBGrid1");
        QTest::mouseClick(filho<QCheckBox>(lista, "CheckBox3"), Qt::LeftButton);
        tecla(lista, Qt::Key_F9);
        EXPECT_EQ(corDe(grid, 22), QColor(Qt::red));   // open, due yesterday
        EXPECT_EQ(corDe(grid, 21), QColor(Qt::blue));  // open, due today

        auto *campos = filho<QComboBox>(lista, "ComboBox1");
        campos->setFocus();
        // Four steps down from the field the box starts on must reach "Favorecido", so this also
        // fixes the order of the entries.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(campos, Qt::Key_Down);
        EXPECT_EQ(campos->currentText(), "Favorecido");
        EXPECT_EQ(filho<QComboBox>(lista, "ComboBox2")->currentText(), "Contendo");

        auto *empresas = filho<QComboBox>(lista, "Combo_Empresa");
        empresas->setFocus();
        QTest::keyClick(empresas, Qt::Key_Up);  // "(02) Quira ...": the list reopens at once
        // Title 21 was in the list a moment ago, where its colour was read. It has to be gone and
        // title 27 present without F9 being pressed.
        EXPECT_EQ(linhaDe(grid, 21), -1);
        EXPECT_GE(linhaDe(grid, 27), 0);

        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            detalheVisto = true;
            digita(filho<QLineEdit>(d, "DBEdit2"), "502");
            digita(filho<QLineEdit>(d, "DBEdit1"), "NOVO-1");
            // The original due date and the due date are both typed, because this handler sets the
            // fields directly and does not leave the first one with Tab.
            digita(filho<QDateEdit>(d, "DBDateEdit2"), QDate::currentDate().addDays(15).toString("dd/MM/yyyy"));
            digita(filho<QDateEdit>(d, "DBDateEdit3"), QDate::currentDate().addDays(15).toString("dd/MM/yyyy"));
            digita(filho<QLineEdit>(d, "DBEdit7"), "150,25");
            QTest::mouseClick(filho<QToolButton>(d, "B_Grava"), Qt::LeftButton);
        });
        QTest::mouseClick(filho<QToolButton>(lista, "B_Novo"), Qt::LeftButton);

        // An approved title of company 1 whose parameters lock it: viewing only.
        empresas->setCurrentIndex(empresas->findText("<Todas>"));
        tecla(lista, Qt::Key_F9);
        // The row is looked up after F9, since a row number found under the earlier filter may
        // point at another title.
        const int aprovado = linhaDe(grid, 23);
        ASSERT_GE(aprovado, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            EXPECT_EQ(filho<QLineEdit>(d, "DBText1")->text(), "23");
            // The value and the charges are locked and no new title starts from here.
            EXPECT_FALSE(filho<QLineEdit>(d, "DBEdit7")->isEnabled());
            EXPECT_FALSE(filho<QLineEdit>(d, "dbMultaPerc")->isEnabled());
            EXPECT_FALSE(filho<QToolButton>(d, "B_Novo")->isEnabled());
            // Repeats the three conditions as one flag, so the end of the test fails if this
            // handler did not run as well as if a field was left open.
            vistaSomenteLeitura = !filho<QLineEdit>(d, "DBEdit7")->isEnabled()
                                  && !filho<QLineEdit>(d, "dbMultaPerc")->isEnabled()
                                  && !filho<QToolButton>(d, "B_Novo")->isEnabled();
            QTest::mouseClick(filho<QToolButton>(d, "B_Sair"), Qt::LeftButton);
        });
        // visualRect gives viewport coordinates, so the row is scrolled into view first; otherwise
        // the double click could land outside the visible area.
        grid->scrollTo(grid->model()->index(aprovado, 3));
        const QRect cell = grid->visualRect(grid->model()->index(aprovado, 3));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

        QHeaderView *header = qobject_cast<QTableView *>(grid)->horizontalHeader();
        // One pixel inside the right edge of column 10, where a header takes a press as the start
        // of a resize.
        const QPoint edge(header->sectionViewportPosition(10) + header->sectionSize(10) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        // The move is built by hand to carry the left button as held; the header drops a resize
        // when a move arrives with no button down.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(50, 0)), header->viewport()->mapToGlobal(edge + QPoint(50, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(50, 0));
        // A width that followed the 50 pixel drag would be at least 50, so 40 shows that the
        // column did not take the mouse's width.
        EXPECT_EQ(header->sectionSize(10), 40);

        quandoAparecer("F_Preview", [&](QWidget *preview) {
            previewVisto = true;
            QTest::mouseClick(filho<QToolButton>(preview, "B_Sair"), Qt::LeftButton);
        });
        QTest::mouseClick(filho<QToolButton>(lista, "B_Print"), Qt::LeftButton);
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listasAbertas == 1 && !janela("F_Titulo_Pagar"); }, 60000));
    EXPECT_TRUE(detalheVisto);
    EXPECT_TRUE(vistaSomenteLeitura);
    EXPECT_TRUE(previewVisto);
    // Besides the typed values, this checks what the save filled in without typing: origin,
    // modality, user, company, the "." of the bank's number and today's issue date.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NOVO-1' AND ORIGEM = 'D'"
                    " AND MODALIDADE_PAGAMENTO = '00' AND USUARIO_CRIACAO = 'QUIRA' AND CODIGO_FORNECEDOR = 502"
                    " AND VALOR = 150.25 AND CODIGO_EMPRESA = 2 AND NUMERO_TITULO_BANCO = '.'"
                    " AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)")
                  .toInt(),
              1);

    // A second call creates a list of its own.
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        ++listasAbertas;
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    // Waits for the count to reach two, because the first list is already closed and a missing
    // window alone would end the wait at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listasAbertas == 2 && !janela("F_Titulo_Pagar"); }, 60000));
}

} // namespace
