// The cheque tab: each element of the drawing opens the dialog of its print position,
// which edits the bank row in place; the bank's save keeps what was typed, also when the
// exit button is clicked with the value still in the spin edit.

#include "tests/modality/banco_fixture.h"

#include "src/modality/banco.h"
#include "src/modality/banco_cheque.h"
#include "src/modality/banco_detalhe.h"

#include <QApplication>
#include <QTest>

using namespace quira::modality;
using quira::modality::test::BancoFixture;

namespace {

using ChequeFixture = BancoFixture;

// The drawing's buttons as the cheque form's table lays them out.
struct Elemento {
    // A pointer to member lets one table serve whichever detail form a test opens: `(d.*e.botao)`
    // picks the button from the live instance.
    QPushButton *TF_Banco_Detalhe::*botao;
    const char *caption;
    const char *linha;
    const char *coluna;
};

const Elemento kElementos[] = {
    {&TF_Banco_Detalhe::b_valor, "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"},
    {&TF_Banco_Detalhe::b_extenso1, "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1"},
    {&TF_Banco_Detalhe::b_extenso2, "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2"},
    {&TF_Banco_Detalhe::b_nominal, "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL"},
    {&TF_Banco_Detalhe::b_cidade, "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"},
    {&TF_Banco_Detalhe::btVencimento, "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"},
    {&TF_Banco_Detalhe::b_ano, "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
};

} // namespace

// QAbstractButton::click() does not move the focus, so the exit button's handler runs while "12"
// is still being edited. The typed value must reach the bank row all the same.
TEST_F(ChequeFixture, ALineTypedAndLeftThroughTheExitButtonIsSavedWithTheBank)
{
    naDetalhe(237, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabCheque);
        naProximaTela([&] { d.b_valor->click(); }, [&](vcl::TForm &f) {
            auto *valores = qobject_cast<TF_Detalhe_Banco_Cheque_Valores *>(&f);
            // A failed ASSERT inside a lambda leaves only that lambda; the save and the final
            // query still run.
            ASSERT_NE(valores, nullptr);
            EXPECT_TRUE(valores->edtLinha->hasFocus());
            typeInto(valores->edtLinha, "12");
            ASSERT_TRUE(valores->edtLinha->hasFocus());
            valores->B_Sair->click();
        });
        d.B_Grava->click();
    });
    EXPECT_EQ(db.value("SELECT LINHA_VALOR FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 237").toInt(), 12);
}

// Each button must be bound to its own pair of columns. A dialog wired to a neighbour's column
// would store that neighbour's number, because no two values typed here are equal.
TEST_F(ChequeFixture, EachElementOfTheDrawingEditsItsOwnLineAndColumn)
{
    naDetalhe(104, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabCheque);
        int n = 0;
        for (const Elemento &e : kElementos) {
            ++n;
            // The second lambda runs inside the click and has ended before the next round, so
            // capturing `n` and `e` by reference is enough.
            naProximaTela([&] { (d.*e.botao)->click(); }, [&](vcl::TForm &f) {
                EXPECT_EQ(f.windowTitle(), QString::fromUtf8(e.caption));
                auto *dialogo = qobject_cast<BancoChequeDialog *>(&f);
                typeInto(dialogo->edtLinha, QString::number(n));
                // Lines take 1 to 7 and columns 41 to 47, so a line stored in a column field also
                // shows up as a wrong number.
                typeInto(dialogo->edtColuna, QString::number(40 + n));
                // This leaves by Escape, not by the exit button, with the column edit last typed
                // into; the queries below expect that value to be kept too.
                QTest::keyClick(dialogo, Qt::Key_Escape);
            });
        }
        d.B_Grava->click();
    });
    int n = 0;
    for (const Elemento &e : kElementos) {
        ++n;
        const QString sql = QStringLiteral("SELECT %1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 104");
        EXPECT_EQ(db.value(sql.arg(e.linha)).toInt(), n) << e.linha;
        EXPECT_EQ(db.value(sql.arg(e.coluna)).toInt(), 40 + n) << e.coluna;
    }
}

TEST_F(ChequeFixture, TheDueDateTextAndTheYearDigitsAreEditedBesideTheirPositions)
{
    // Starting from 4 puts the combo on its first item, so one Key_Down has a known result: "2 -
    // AA", stored as 2.
    db.exec("UPDATE QUIRA_FIN.BANCO SET ANO_QUANTIDADE_CASAS = 4 WHERE CODIGO_BANCO = 104");
    QStringList anos;
    naDetalhe(104, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabCheque);
        naProximaTela([&] { d.btVencimento->click(); }, [&](vcl::TForm &f) {
            auto *vencimento = qobject_cast<TF_Detalhe_Banco_Cheque_Vencimento *>(&f);
            ASSERT_NE(vencimento->edtDescricao, nullptr);
            // The trailing blank belongs to the value and has to survive both the edit and the
            // save.
            typeInto(vencimento->edtDescricao, "PARA ");
            vencimento->B_Sair->click();
        });
        naProximaTela([&] { d.b_ano->click(); }, [&](vcl::TForm &f) {
            auto *ano = qobject_cast<TF_Detalhe_Banco_Cheque_Ano *>(&f);
            ASSERT_NE(ano->cbQuantidadeCasas, nullptr);
            // The items are copied while the dialog exists and compared after the detail has
            // closed.
            for (int i = 0; i < ano->cbQuantidadeCasas->count(); ++i)
                anos << ano->cbQuantidadeCasas->itemText(i);
            ano->cbQuantidadeCasas->setFocus();
            QTest::keyClick(ano->cbQuantidadeCasas, Qt::Key_Down);
            ano->B_Sair->click();
        });
        d.B_Grava->click();
    });
    EXPECT_EQ(anos, QStringList({"4 - AAAA", "2 - AA"}));
    EXPECT_EQ(db.value("SELECT DESCRICAO_VENCIMENTO FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 104").toString(), "PARA ");
    EXPECT_EQ(db.value("SELECT ANO_QUANTIDADE_CASAS FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 104").toInt(), 2);
}
