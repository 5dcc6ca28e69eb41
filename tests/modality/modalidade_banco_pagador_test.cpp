// The paying bank of a modality row: the page it shows, the bank's name, the refusal of
// a bank that sends no remittance, its search, and the supplier bank it brings along.

#include "tests/modality/modalidade_fixture.h"

#include "platform/db/query.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// Compared whole with the text of the box, so the capital letter, the accent and the punctuation
// all count.
const QString kBancoNaoLocalizado = QStringLiteral("Banco não Localizado! Por favor, verifique!");

// Gives the names in the order the control lists its visible tabs. The tests compare the whole
// list, so one page too many fails as surely as a missing one.
QStringList abasVisiveis(const vcl::TPageControl *pc)
{
    QStringList nomes;
    for (const vcl::TTabSheet *t : pc->visibleTabs())
        nomes << t->objectName();
    return nomes;
}

class BancoPagador : public ModalidadeFixture {};

} // namespace

TEST_F(BancoPagador, TheTypedBankShowsItsOwnPageAndNameOnly)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        // A new row names no paying bank yet: no page is up and the focus already waits in the
        // bank's edit.
        EXPECT_TRUE(abasVisiveis(t.PageControl1).isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), t.DBEdit2);
        digita(t.DBEdit2, "341");
        // The bank is taken when its edit is left, so typing alone would leave the page, the name
        // and the layout as they were.
        tab();
        EXPECT_EQ(abasVisiveis(t.PageControl1), QStringList{"TabItau"});
        EXPECT_EQ(t.PageControl1->ActivePage(), t.TabItau);
        EXPECT_EQ(t.DBText2->text(), "BANCO ITAU SA");
        EXPECT_EQ(t.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(answerer.count(), 0);
    });
}

TEST_F(BancoPagador, BradescoShowsThePageOfItsRemittanceLayout)
{
    const std::pair<const char *, const char *> casos[] = {{"CNAB 240", "TabBradescoCNAB240"},
                                                           {"CNAB 500", "TabBradesco"}};
    for (const auto &[leiaute, pagina] : casos) {
        // Written before the screen opens, so that the screen finds this layout. Bank 237 is the
        // same in both rounds and only the layout differs: "CNAB 500" must give TabBradesco.
        db.exec(QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237").arg(leiaute));
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "237");
            tab();
            EXPECT_EQ(abasVisiveis(t.PageControl1), QStringList{pagina}) << leiaute;
            EXPECT_EQ(t.leiaute_pagfor, leiaute);
        });
    }
}

TEST_F(BancoPagador, ABankWithoutRemittanceIsRefusedAndAnEmptyOneShowsNoPage)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        // A good bank goes first so that a page is up. Without it the check for no pages would
        // pass even if the refusal hid nothing.
        digita(t.DBEdit2, "341");
        tab();
        digita(t.DBEdit2, "104");
        tab();
        // An ASSERT, because the next lines read the last box and need one to be there.
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, kBancoNaoLocalizado);
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        EXPECT_TRUE(abasVisiveis(t.PageControl1).isEmpty());
        // The focus returns to the refused bank, ready to be typed again.
        EXPECT_EQ(QApplication::focusWidget(), t.DBEdit2);

        for (const char *vazio : {"", "0"}) {
            // The refusal of 104 is still counted, and the check below wants zero boxes for this
            // round alone.
            answerer.clear();
            // Puts Itaú's page and name back, so each round has something to clear.
            digita(t.DBEdit2, "341");
            tab();
            digita(t.DBEdit2, vazio);
            tab();
            EXPECT_EQ(answerer.count(), 0) << vazio;
            EXPECT_TRUE(abasVisiveis(t.PageControl1).isEmpty()) << vazio;
            EXPECT_EQ(t.DBText2->text(), "") << vazio;  // nor the name of the bank it held
        }
    });
}

TEST_F(BancoPagador, F3SearchesTheBanksThatSendRemittancesAndTakesTheChosenOne)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        QStringList listados;
        // The pick is arranged before F3 is pressed, and `listados` is filled with the codes the
        // search offers.
        escolheNaPesquisa("Código", 756, &listados);
        t.DBEdit2->setFocus();
        QTest::keyClick(t.DBEdit2, Qt::Key_F3);
        settle();
        EXPECT_TRUE(listados.contains("341"));
        // The search leaves out 104, the same bank that is refused when typed.
        EXPECT_FALSE(listados.contains("104"));
        EXPECT_EQ(campo("CODIGO_BANCO_MODALIDADE").toInt(), 756);
        EXPECT_EQ(abasVisiveis(t.PageControl1), QStringList{"TbSSicoob"});
    });
}

TEST_F(BancoPagador, LeavingThePayingBankKeepsASupplierBankChosenInThisEdit)
{
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 341},
                                                   {"MODALIDADE_PAGAMENTO", "01"},
                                                   {"CODIGO_BANCO_FORNECEDOR", 237},
                                                   {"VALOR", 123.45}});
    naLinha(kTituloFornecedor, id, [&](Tela &t) {
        digita(t.controle("dbeCodBancoFornItau"), "1");
        tab();
        // The paying bank is typed again with the value it already has. That is no change, so the
        // supplier bank 1 chosen above must stay.
        digita(t.DBEdit2, "341");
        tab();
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 1);
        // A paying bank changed in this edit brings the row's stored supplier bank back.
        digita(t.DBEdit2, "33");
        tab();
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
        // The name follows the code: a row with 237 restored and another bank's name would be
        // wrong.
        EXPECT_EQ(campo("BANCO_CREDITO").toString(), "BANCO BRADESCO SA");
    });
}

TEST_F(BancoPagador, ANewRowTakesTheSuppliersBankOnlyWhereItHasNone)
{
    db.exec("UPDATE QUIRA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 500");
    // Puts the accounts entity 1 already has out of use, so that only the two rows added below can
    // decide the result.
    db.exec("UPDATE QUIRA_FIN.CONTA_CORRENTE_ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1");
    // Account 7 has the lower number but is not in use. Bank 399 showing up would mean the ATIVA
    // flag was ignored; account 8, with bank 33, is the right answer.
    db.exec("INSERT INTO QUIRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO,"
            " AGENCIA, CONTA, ATIVA) VALUES (7, 1, 399, '1', '2', 0)");
    db.exec("INSERT INTO QUIRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO,"
            " AGENCIA, CONTA, ATIVA) VALUES (8, 1, 33, '3', '4', 1)");
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        // Nothing is filled in on opening: the supplier's bank arrives when the paying bank is
        // left.
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        digita(t.DBEdit2, "341");
        tab();
        // The supplier's register has no bank: its entity's first account in use gives it.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
        EXPECT_EQ(campo("BANCO_CREDITO").toString(), "BANCO SANTANDER (BRASIL) SA");
        digita(t.controle("dbeCodBancoFornItau"), "399");
        tab();
        digita(t.DBEdit2, "1");
        tab();
        // The row is new and has no stored supplier bank to go back to, so a change of paying bank
        // from 341 to 1 leaves the typed 399 alone.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
    });
}
