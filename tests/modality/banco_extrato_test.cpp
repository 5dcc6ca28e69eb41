// The statement tab and its edit screen: the kinds of the two history codes, the
// descriptions beside them, a new mapping's defaults and the required description.

#include "tests/modality/banco_fixture.h"

#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"
#include "src/modality/banco_detalhe_extrato_bancario.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace quira::modality;
using quira::modality::test::BancoFixture;

namespace {

// Adds one step to the bank fixture: the statement screen is reached through the detail of bank
// 341, so the detail stays open underneath while the test body runs.
class ExtratoFixture : public BancoFixture {
protected:
    // Runs `fn` on the statement screen opened for a new mapping of Itaú.
    void naNovaMapeacao(const std::function<void(TF_Banco_Detalhe_Extrato_Bancario &)> &fn)
    {
        naDetalhe(341, [&](TF_Banco_Detalhe &d) {
            d.PageControl1->setCurrentWidget(d.TabExtrato);
            // The generic form passed to the callback is ignored; the detail's own member gives
            // the same screen with its concrete type, and it is read only once the click has shown
            // the screen.
            naProximaTela([&] { d.b_adiciona->click(); },
                          [&](vcl::TForm &) { fn(*d.F_Banco_Detalhe_Extrato_Bancario); });
        });
    }
};

// One refused entry: the field typed into, the code, and the message expected. DBEdit2 takes
// credit codes and DBEdit3 debit codes.
struct Recusa {
    vcl::TDBEdit *TF_Banco_Detalhe_Extrato_Bancario::*campo;
    const char *codigo;
    const char *mensagem;
};

} // namespace

// The fixture's code 10 is a credit and 20 a debit, so each is tried in the opposite field; 99
// exists in neither kind. The refusal comes on leaving the field, before any save.
TEST_F(ExtratoFixture, AHistoryCodeOfTheWrongKindOrUnknownIsRefusedAndKeepsTheFocus)
{
    const Recusa casos[] = {
        {&TF_Banco_Detalhe_Extrato_Bancario::DBEdit2, "20", "Histórico Bancário não é do tipo 'Crédito'."},
        {&TF_Banco_Detalhe_Extrato_Bancario::DBEdit3, "10", "Histórico Bancário não é do tipo 'Débito'."},
        {&TF_Banco_Detalhe_Extrato_Bancario::DBEdit2, "99", "Histórico Bancário Inexistente."},
        {&TF_Banco_Detalhe_Extrato_Bancario::DBEdit3, "99", "Histórico Bancário Inexistente."},
    };
    for (const Recusa &caso : casos) {
        // Emptied for each case, so that boxes()[0] below is the first message of this case and
        // not one left by the case before.
        answerer.clear();
        naNovaMapeacao([&](TF_Banco_Detalhe_Extrato_Bancario &e) {
            vcl::TDBEdit *campo = e.*caso.campo;
            typeInto(campo, caso.codigo);
            tab();
            EXPECT_TRUE(campo->hasFocus()) << caso.codigo;
            // Must stop here when no box came up, since the next lines index the first one.
            // Further boxes are tolerated.
            ASSERT_GE(answerer.count(), 1);
            EXPECT_EQ(answerer.boxes()[0].text, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(answerer.boxes()[0].type, vcl::MsgType::Information);
        });
    }
}

// The two descriptions are independent: emptying the credit code clears DBText1 while DBText2
// keeps the debit text, and an empty code is accepted without a message.
TEST_F(ExtratoFixture, AValidCodeShowsItsDescriptionAndClearingTheCodeClearsIt)
{
    naNovaMapeacao([&](TF_Banco_Detalhe_Extrato_Bancario &e) {
        typeInto(e.DBEdit2, "10");
        tab();
        EXPECT_EQ(e.DBText1->text(), "DEPÓSITO");
        typeInto(e.DBEdit3, "20");
        tab();
        EXPECT_EQ(e.DBText2->text(), "TARIFA BANCÁRIA");
        typeInto(e.DBEdit2, "");
        tab();
        EXPECT_EQ(e.DBText1->text(), "");
        EXPECT_EQ(e.DBText2->text(), "TARIFA BANCÁRIA");
        EXPECT_EQ(answerer.count(), 0);
    });
}

// The defaults are checked before anything is typed, then only the description and the debit code
// are filled, so the stored flags come from the new record itself.
TEST_F(ExtratoFixture, ANewMappingStartsTickedExactAndIsSavedInUpperCaseForTheBank)
{
    naNovaMapeacao([&](TF_Banco_Detalhe_Extrato_Bancario &e) {
        EXPECT_TRUE(e.DBEdit1->hasFocus());
        EXPECT_TRUE(e.DBCheckBox1->isChecked());
        EXPECT_EQ(e.DBRadioGroup1->itemIndex(), 0);
        EXPECT_EQ(e.DBRadioGroup1->button(0)->text(), "Texto Exato");
        typeInto(e.DBEdit1, "tar doc");
        typeInto(e.DBEdit3, "20");
        // Leaves the code field so that its exit rule has run before the save.
        tab();
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    // One string checks five columns. The fixture inserts no mapping, so the row found is the new
    // one: "tar doc" became TAR DOC, the bank is 341, the debit code 20, the tick 1, and the
    // search form 0, the index of "Texto Exato".
    EXPECT_EQ(db.value("SELECT HISTORICO_CORRESPONDENTE || '/' || CODIGO_BANCO || '/' || CODIGO_HISTORICO_BANCARIO_DEB"
                       " || '/' || ATUALIZA_EXTRATO || '/' || FORMA_BUSCA_HIST_BANCARIO"
                       " FROM QUIRA_FIN.HISTORICO_CONCILIACAO_EXTRATO")
                  .toString(),
              "TAR DOC/341/20/1/0");
}

// A valid credit code is given, so the missing description is the only reason left for the
// refusal. The screen stays open and no row is written.
TEST_F(ExtratoFixture, AMappingWithoutDescriptionIsNotSaved)
{
    naNovaMapeacao([&](TF_Banco_Detalhe_Extrato_Bancario &e) {
        typeInto(e.DBEdit2, "10");
        tab();
        e.B_Grava->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(answerer.last().text, "Campo descrição precisa ser preenchido.");
    });
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.HISTORICO_CONCILIACAO_EXTRATO"), 0);
}

TEST_F(ExtratoFixture, TheSearchOffersOnlyCodesOfTheFieldsKindAndRunsTheExitRule)
{
    naNovaMapeacao([&](TF_Banco_Detalhe_Extrato_Bancario &e) {
        QStringList oferecidos;
        // Set before the key press, because the dialog is shown and answered while F3 is still
        // being handled.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            auto &query = quira::framework::F_PesquisaGlobal->Query;
            for (query.First(); !query.Eof(); query.Next())
                oferecidos << query.Fields[1]->AsString();
            // The loop above ends past the last row, so the query goes back to the first one
            // before accept() takes the current row.
            query.First();
            quira::framework::F_PesquisaGlobal->accept();
            Q_UNUSED(f);
        });
        e.DBEdit3->setFocus();
        QTest::keyClick(e.DBEdit3, Qt::Key_F3);
        EXPECT_EQ(oferecidos, QStringList({"20"}));
        EXPECT_EQ(e.DBEdit3->text(), "20");
        // No tab is sent in this test: picking a code from the search has to fetch the description
        // by itself.
        EXPECT_EQ(e.DBText2->text(), "TARIFA BANCÁRIA");
    });
}
