// The supplier's bank on the bank pages: the four ways the credit pages take it, the
// clearing code of Banco do Brasil, the DDA panel, the default bar-code type of the bank
// that issued a boleto, and F3 on the Sicredi page.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The three texts keep the outcomes apart: the first box belongs to the strict page, the second to
// Bradesco's "CNAB 240" page, and the third is no message but a marker put into BANCO_CREDITO to
// tell a name left alone from one emptied or replaced.
const QString kNaoLocalizado = QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");
const QString kNaoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");
const QString kAntes = QStringLiteral("NOME DE ANTES");

// A second type of Bradesco's, which the user may pick over the default one.
class BancoFornecedor : public ModalidadeFixture {
protected:
    // The added type has CODIGO_BARRA_PADRAO 0, so tipoPadrao(237) does not return it. A 50 in a
    // row can thus come only from the user or from the stored row, never from the default.
    BancoFornecedor()
        : ModalidadeFixture({"INSERT INTO QUIRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                             " CODIGO_BARRA_PADRAO) VALUES (50, 237, 'BRADESCO CONCESSIONARIAS', 0)"})
    {
    }
    // Reads the id from the table rather than fixing it in the tests. A bank without a default
    // type gives 0, because the missing value converts to that.
    int tipoPadrao(int banco)
    {
        return db.value(QStringLiteral("SELECT ID_TIPO_CODBAR FROM QUIRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1"
                                       " AND CODIGO_BARRA_PADRAO = 1")
                            .arg(banco))
            .toInt();
    }
    // Chooses the paying bank as a user does, by typing it and leaving the edit. The tab belongs
    // to it: the pages are to react to the exit, and the tests open a page right after.
    void pagador(Tela &t, const char *banco)
    {
        digita(t.DBEdit2, banco);
        tab();
    }
};

} // namespace

TEST_F(BancoFornecedor, TheCreditPagesTakeTheSuppliersBankEachByItsRule)
{
    // Set before any window opens, because the cases for bank 237 use the page TabSheet_cc and not
    // the one of "CNAB 240".
    db.exec("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    struct Caso {
        const char *pagador, *aba, *edit, *digitado;
        // A null QVariant expects the name to be emptied, kAntes expects it untouched, and another
        // text is the name looked up.
        QVariant nome;    // BANCO_CREDITO afterwards (kAntes: left as it was)
        QString mensagem; // the one box shown, if any
    };
    // The rules differ for an unknown or empty code. Strict: 999 empties the name, shows a box and
    // holds the focus, while an empty code leaves the name. Lenient and always: both empty the
    // name without a word. HSBC: 999 empties it silently, an empty code leaves it. A known code
    // brings its name on all four pages.
    const Caso casos[] = {
        // strict
        {"41", "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", "341", "BANCO ITAU SA", {}},
        {"41", "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", "999", QVariant(), kNaoLocalizado},
        {"41", "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", "", kAntes, {}},
        // lenient
        {"341", "TabCreditoCCItau", "dbeCodBancoFornItau", "237", "BANCO BRADESCO SA", {}},
        {"341", "TabCreditoCCItau", "dbeCodBancoFornItau", "999", QVariant(), {}},
        {"341", "TabCreditoCCItau", "dbeCodBancoFornItau", "", QVariant(), {}},
        // always
        {"237", "TabSheet_cc", "DBEdit19", "341", "BANCO ITAU SA", {}},
        {"237", "TabSheet_cc", "DBEdit19", "999", QVariant(), {}},
        {"237", "TabSheet_cc", "DBEdit19", "", QVariant(), {}},
        // HSBC
        {"399", "TabSheet1", "DBEdit6", "341", "BANCO ITAU SA", {}},
        {"399", "TabSheet1", "DBEdit6", "999", QVariant(), {}},
        {"399", "TabSheet1", "DBEdit6", "", kAntes, {}},
    };
    for (const Caso &k : casos) {
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            pagador(t, k.pagador);
            mostraAba(k.aba);
            // Written after the page is shown, so that nothing done while opening it can replace
            // the marker before the exit under test.
            t.MainTable->FieldByName("BANCO_CREDITO")->SetAsString(kAntes);
            answerer.clear();
            digita(t.controle(k.edit), k.digitado);
            tab();
            const QString caso = QStringLiteral("%1 %2").arg(k.edit, k.digitado);
            EXPECT_EQ(campo("BANCO_CREDITO"), k.nome) << qPrintable(caso);
            EXPECT_EQ(answerer.count(), k.mensagem.isEmpty() ? 0 : 1) << qPrintable(caso);
            // The count is asked again because a missing box has been reported without ending the
            // test, and last() needs one to exist.
            if (!k.mensagem.isEmpty() && answerer.count()) {
                EXPECT_EQ(answerer.last().text, k.mensagem);
                // The strict rule brings the user back to the edit; the tab must not have moved
                // on.
                EXPECT_EQ(QApplication::focusWidget(), t.controle(k.edit)) << qPrintable(caso);
            }
        });
    }
}

TEST_F(BancoFornecedor, BradescoCnab240TellsOfABankItDoesNotKnowAndGoesOn)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        pagador(t, "237");
        mostraAba("TabCreditoCCBradesco");
        // No UPDATE of the layout precedes this, unlike in the test above, so Bradesco opens with
        // the layout the fixture's register gives it.
        digita(t.controle("dbeCodBancoFornBradesco"), "999");
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, kNaoEncontrado);
        // The message does not undo the entry: 999 stays in the row's field, and the focus is
        // found on the edit.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 999);
        EXPECT_EQ(QApplication::focusWidget(), t.controle("dbeCodBancoFornBradesco"));
    });
}

TEST_F(BancoFornecedor, BancoDoBrasilEmptiesTheClearingCodeForItsOwnBankAndDDAShowsPanel14ForAnother)
{
    // The paying bank is 1 in both rounds. Supplier's bank 1 is the same bank, so the clearing
    // code 700 set beforehand must become null; with 33 the 700 must remain.
    const std::pair<const char *, bool> brasil[] = {{"1", true}, {"33", false}};
    for (const auto &[banco, limpa] : brasil)
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            pagador(t, "1");
            t.MainTable->FieldByName("CODIGO_COMPENSACAO")->SetAsString("700");
            digita(t.controle("dbeCodBancoForn"), banco);
            tab();
            EXPECT_EQ(campo("CODIGO_COMPENSACAO").isNull(), limpa) << banco;
        });
    // The DDA rounds need Bradesco's other layout, so it is changed between the two loops, before
    // their windows open.
    db.exec("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    // With 237 paying, the panel shows for 341, a different bank, and not for 237 itself. An empty
    // code does not count as a different bank.
    const std::pair<const char *, bool> dda[] = {{"341", true}, {"237", false}, {"", false}};
    for (const auto &[banco, mostra] : dda)
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            pagador(t, "237");
            mostraAba("TabDDA");
            digita(t.controle("DBEdit115"), banco);
            tab();
            // isHidden() reads the panel's own state. isVisible() would also be false whenever a
            // parent of the panel is not shown.
            EXPECT_EQ(!t.controle("Panel14")->isHidden(), mostra) << banco;
        });
}

TEST_F(BancoFornecedor, TheIssuingBankBringsItsDefaultTypeAndKeepsOneChosenSince)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        pagador(t, "341");
        mostraAba("TabDupBancariaItau");
        auto *banco = t.controle("dbtCodBancoFornItau");
        auto *rotuloTipo = t.controle<QLabel>("lblTipoCodBarItau");
        digita(banco, "341");
        tab();
        // The first bank entered brings its default type along, and with the type come the label's
        // text and the open grid with its 8 records.
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(341));
        EXPECT_EQ(rotuloTipo->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        EXPECT_EQ(t.controle<QLabel>("lblBancoFornItau")->text(), "BANCO ITAU SA");
        EXPECT_TRUE(t.Q_Grid.Active());
        EXPECT_EQ(t.Q_Grid.RecordCount(), 8);

        // A real change of bank, from 341 to 237, replaces the type that came with the earlier
        // one.
        digita(banco, "237");
        tab();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(237));
        EXPECT_EQ(rotuloTipo->text(), "BOLETO BRADESCO");

        digita(t.controle("dbtTipoCodBarItau"), "50");
        tab();
        EXPECT_EQ(rotuloTipo->text(), "BRADESCO CONCESSIONARIAS");
        // The same 237 typed again is no change, so the 50 chosen by hand must survive the exit.
        // Bringing the default at every exit would undo the user's choice.
        digita(banco, "237");
        tab();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 50);

        // A bank without a default type (Daycoval, not in the register) must not keep
        // cutting by Bradesco's layout.
        digita(banco, "707");
        tab();
        // All three traces of the old type have to go together: the field, the label and the grid.
        EXPECT_TRUE(campo("ID_TIPO_CODBAR").isNull());
        EXPECT_TRUE(rotuloTipo->text().isEmpty());
        EXPECT_FALSE(t.Q_Grid.Active());
    });
}

TEST_F(BancoFornecedor, ARowOpenedWithBankAndTypeKeepsItsTypeOnTheFirstExit)
{
    // The stored type is 50, which is not Bradesco's default, so a default brought in by mistake
    // would be seen.
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 341},
                                                   {"MODALIDADE_PAGAMENTO", "31"},
                                                   {"CODIGO_BANCO_FORNECEDOR", 237},
                                                   {"ID_TIPO_CODBAR", 50},
                                                   {"VALOR", 123.45}});
    naLinha(kTituloFornecedor, id, [&](Tela &t) {
        // NovoCodBanco already holds the row's bank when the window opens. Leaving the edit with
        // that same 237 is then no change of bank, even at the first exit; otherwise the default
        // type would replace the stored 50.
        EXPECT_EQ(t.NovoCodBanco, 237);
        mostraAba("TabDupBancariaItau");
        // Nothing is typed: entering and leaving the edit is the whole action.
        t.controle("dbtCodBancoFornItau")->setFocus();
        tab();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 50);
        EXPECT_EQ(t.controle<QLabel>("lblTipoCodBarItau")->text(), "BRADESCO CONCESSIONARIAS");
    });
}

TEST_F(BancoFornecedor, F3OnTheSicrediPageSearchesOnlyWhileItsButtonShows)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        pagador(t, "748");
        mostraAba("TbSDupBancariaSicredi");
        auto *edit = t.controle("DBEdt_CodBancoFornSicredi");
        auto *botao = t.controle("SpB_BancoFornSicredi");
        int pesquisas = 0;
        // Counts the search windows that one F3 opens. The hook is set before the key is pressed,
        // because it has to close the search from within, and removed afterwards, since after a
        // press that opens nothing it would still be waiting and catch some later window.
        const auto f3 = [&] {
            vcl::TForm::whenNextShown([&](vcl::TForm *f) {
                ++pesquisas;
                f->Close();
            });
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F3);
            settle();
            vcl::TForm::whenNextShown(nullptr);
        };
        // The button is first hidden but enabled, then shown but disabled, and last both shown and
        // enabled. Just the last state lets F3 search, so neither condition is enough without the
        // other.
        botao->hide();
        f3();
        EXPECT_EQ(pesquisas, 0);
        botao->show();
        botao->setEnabled(false);
        f3();
        EXPECT_EQ(pesquisas, 0);
        botao->setEnabled(true);
        f3();
        EXPECT_EQ(pesquisas, 1);
    });
}

// Each window names the bank and the bar-code type of its own row: a stored row opened
// again shows its own, and the next new row none of the earlier one's.
TEST_F(BancoFornecedor, TheNamesBesideTheBoletosBankAndTypeAreThoseOfTheRowShown)
{
    const QString cobranca = QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
    // The stored row differs from the new one below in both respects, Bradesco against Itaú and
    // type 50 against none, so a name carried over from this window would be recognised in the
    // next.
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 341},
                                                   {"MODALIDADE_PAGAMENTO", "31"},
                                                   {"DESCRICAO_MODALIDADE", cobranca},
                                                   {"CODIGO_BANCO_FORNECEDOR", 237},
                                                   {"ID_TIPO_CODBAR", 50},
                                                   {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        EXPECT_EQ(c<QLabel>("lblBancoFornItau")->text(), "BANCO BRADESCO SA");
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "BRADESCO CONCESSIONARIAS");
    });
    naNovaLinhaDoBanco("341", [&](Tela &) {
        escolheNaLista(c("dbFormaLancamentoItau"), cobranca);
        // The page has to be the one chosen by the payment form; without it the labels checked
        // below would say nothing about what the user sees.
        ASSERT_TRUE(c<vcl::TTabSheet>("TabDupBancariaItau")->TabVisible());
        // The supplier's own bank, and no type chosen yet.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        // The label must follow the bank the new row received by itself, without anyone entering
        // or leaving the bank's edit.
        EXPECT_EQ(c<QLabel>("lblBancoFornItau")->text(), "BANCO ITAU SA");
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "");
    });
}
