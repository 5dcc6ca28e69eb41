// A new title typed as a Brazilian clerk types it, the ERP's way in: "Financeiro",
// "Títulos a pagar", "Novo"; the value with its thousands separator, shown in the
// title's format once left and saved as the amount it is.

#include "tests/payables/host_screen_support.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using namespace quira::test::host_screen;

using HostDigitacao = HostScreen;

// Types a new title with a formatted value, saves it and compares three forms of the amount: the
// text typed, the text shown after leaving the field and the number stored. The detail's handler
// is set inside the list's, before the click on B_Novo, and the list is left once the detail has
// gone. The shown text is copied out while the detail is still open, for the checks at the end.
TEST_F(HostDigitacao, TheValueTakesItsThousandsSeparatorAndShowsInTheTitlesFormat)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool detalheVisto = false;
    QString valorMostrado;
    const QDate vencimento = QDate::currentDate().addDays(15);

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            detalheVisto = true;
            digita(filho<QLineEdit>(d, "DBEdit2"), "502");
            digita(filho<QLineEdit>(d, "DBEdit1"), "DIGITADO-1");
            auto *data = filho<QDateEdit>(d, "DBDateEdit2");
            digita(data, vencimento.toString("dd/MM/yyyy"));
            digita(filho<QDateEdit>(d, "DBDateEdit3"), vencimento.toString("dd/MM/yyyy"));
            auto *valor = filho<QLineEdit>(d, "DBEdit7");
            digita(valor, "1.234,56");
            // Leaving the field comes before reading it, so the text copied is the formatted one
            // and not merely what was typed.
            tecla(d, Qt::Key_Tab);
            valorMostrado = valor->text();
            QTest::mouseClick(filho<QToolButton>(d, "B_Grava"), Qt::LeftButton);
        });
        QTest::mouseClick(filho<QToolButton>(lista, "B_Novo"), Qt::LeftButton);
        // The flag keeps this wait from ending before the detail has opened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return detalheVisto && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return detalheVisto && !janela("F_Titulo_Pagar"); }, 90000));
    EXPECT_EQ(valorMostrado, "1.234,56");
    EXPECT_EQ(valor("SELECT VALOR FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DIGITADO-1'").toDouble(), 1234.56);
    // The date typed comes from this machine's clock and SYSDATE from the database's, so both must
    // be on the same day.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DIGITADO-1'"
                    " AND TRUNC(DATA_VENCIMENTO_ORIGINAL) = TRUNC(SYSDATE) + 15")
                  .toInt(),
              1);
}

} // namespace
