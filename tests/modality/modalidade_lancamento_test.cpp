// The launch lists of Bradesco PAGFOR, HSBC and Banco do Brasil, picked with the mouse as
// the user does: the code, the one sub-page and the fields each kind of payment sets, on a
// new and on a stored row; and the small rules of the PAGFOR DOC/TED sub-page.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The tests act on the screen through the fixture's mouse and keyboard helpers, then read the row
// through campo and the state of the controls through the small helpers below.
class Lancamento : public ModalidadeFixture {
protected:
    // Bradesco pays by its PAGFOR files here.
    Lancamento() : ModalidadeFixture({QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237")}) {}
    int linha(const QList<QPair<QString, QVariant>> &colunas) { return guardaLinha(kTituloFornecedor, colunas); }
    // True when the page `nome` is the active one and the only one with a visible tab. The loop
    // compares each tab's visibility with whether it is the wanted page, so it fails both on an
    // extra visible tab and on a hidden wanted one: asked for TabSheet_doc while TabSheet_cc also
    // shows, it returns false at TabSheet_cc.
    bool somenteAbaVisivel(const char *controlePaginas, const char *nome)
    {
        auto *pc = c<vcl::TPageControl>(controlePaginas);
        for (int i = 0; i < pc->PageCount(); ++i)
            if (pc->Pages(i)->TabVisible() != (pc->Pages(i)->objectName() == QLatin1String(nome)))
                return false;
        return pc->ActivePage() == c<vcl::TTabSheet>(nome);
    }
    bool leitura(const char *nome) { return c<vcl::TDBEdit>(nome)->isReadOnly(); }
    // isHidden looks at the control's own state, so a control that was not hidden itself still
    // counts as visible when its page is not the one displayed. That makes the answer independent
    // of the active tab.
    bool visivel(const char *nome) { return !c(nome)->isHidden(); }
};

} // namespace

TEST_F(Lancamento, PagforEntriesGiveTheirCodeTheirOneSubPageAndTheValueEditState)
{
    struct Caso {
        const char *entrada, *codigo, *aba, *legenda;
        bool valorLeitura;
    };
    // Several entries share a sub-page and differ in its caption and in the value edit: 07 and 08
    // both use TabSheet_doc, but only 07 makes the value read-only. The caption therefore has to
    // be set again at each choice, not once per page.
    const Caso casos[] = {
        {"Crédito Conta Corrente", "01", "TabSheet_cc", "Crédito em Conta Corrente", false},
        {"Cheque OP - Ordem Pagamento", "02", "TabSheet_ChequeOp", "Cheque OP", true},
        {"DOC - Documento Ordem de Crédito", "03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", false},
        {"Crédito Conta Corrente Real Time", "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false},
        {"TED CIP", "07", "TabSheet_doc", "TED CIP", true},
        {"TED STR", "08", "TabSheet_doc", "TED STR", false},
        {"Título de Terceiro (Boleto Bancário)", "31", "TabSheet_terceiro", "Título de Terceiro", true},
    };
    // All entries are picked in turn on the same row, so each one must also undo what the one
    // before it set. After 02 has locked the value edit, for example, 03 has to open it again.
    naNovaLinhaDoBanco("237", [&](Tela &) {
        for (const Caso &k : casos) {
            escolheNaLista(c("DBComboBox1"), QString::fromUtf8(k.entrada));
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), k.codigo) << k.entrada;
            EXPECT_TRUE(somenteAbaVisivel("PageControl2", k.aba)) << k.entrada;
            EXPECT_EQ(c<vcl::TTabSheet>(k.aba)->Caption(), QString::fromUtf8(k.legenda)) << k.entrada;
            EXPECT_EQ(leitura("DBEdit1"), k.valorLeitura) << k.entrada;
        }
    });
}

// The same entry is picked on a new row, where CAMPO_LIVRE gets the default "C", and on a stored
// row, where the value already there wins.
TEST_F(Lancamento, PagforTedCipOnANewRowDefaultsTheFreeFieldAStoredRowKeepsIt)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        escolheNaLista(c("DBComboBox1"), QStringLiteral("TED CIP"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "07");
        EXPECT_EQ(campo("CAMPO_LIVRE").toString(), "C");
        EXPECT_TRUE(leitura("DBEdit1"));
        EXPECT_TRUE(visivel("AdrockDBDateTimeEdit4"));
        EXPECT_TRUE(visivel("Label2"));
        // Moving on to DOC must hide the time edit that TED CIP had shown, as both use the same
        // sub-page.
        escolheNaLista(c("DBComboBox1"), QStringLiteral("DOC - Documento Ordem de Crédito"));
        EXPECT_FALSE(visivel("AdrockDBDateTimeEdit4"));
    });
    // The row is stored as TED STR with "D", a value other than the default, so a default wrongly
    // written over it would show as "C".
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 237},
                          {"MODALIDADE_PAGAMENTO", "08"},
                          {"DESCRICAO_MODALIDADE", "TED STR"},
                          {"CAMPO_LIVRE", "D"},
                          {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        escolheNaLista(c("DBComboBox1"), QStringLiteral("TED CIP"));
        // The code does follow the choice, from 08 to 07; only the free field is left alone.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "07");
        EXPECT_EQ(campo("CAMPO_LIVRE").toString(), "D");
    });
}

TEST_F(Lancamento, PagforCreditSetsTheDocumentTypeOnANewRowAndEmptiesTheInstruction)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        escolheNaLista(c("DBComboBox1"), QStringLiteral("Cheque OP - Ordem Pagamento"));
        // An instruction is entered under the cheque entry, so that the credit entry picked next
        // has something to empty.
        digita(c("Edit1"), QStringLiteral("PAGAR NO CAIXA"));
        tab();
        escolheNaLista(c("DBComboBox1"), QStringLiteral("Crédito Conta Corrente"));
        EXPECT_TRUE(campo("INSTRUCAO").toString().isEmpty());
        EXPECT_EQ(campo("TIPO_DOCUMENTO").toString(), "05");
        EXPECT_TRUE(visivel("AdrockRadioGroup5"));
        EXPECT_FALSE(visivel("AdrockDBDateTimeEdit1"));
        // The two credit entries share their sub-page but swap its controls: 01 shows
        // AdrockRadioGroup5 and hides AdrockDBDateTimeEdit1, and 05 does the reverse.
        escolheNaLista(c("DBComboBox1"), QStringLiteral("Crédito Conta Corrente Real Time"));
        EXPECT_FALSE(visivel("AdrockRadioGroup5"));
        EXPECT_FALSE(visivel("Label45"));
        EXPECT_TRUE(visivel("AdrockDBDateTimeEdit1"));
    });
}

TEST_F(Lancamento, LeavingTheBalanceTimeDefaultsTheDocTedTypeOnlyWhenItHoldsNone)
{
    struct Caso {
        const char *antes, *depois;
    };
    // Only "C" and "D" count as a type. Null and "X" both become "C" when the edit is left, while
    // "D" stays "D".
    for (const Caso &k : {Caso{nullptr, "C"}, Caso{"D", "D"}, Caso{"C", "C"}, Caso{"X", "C"}})
        naNovaLinhaDoBanco("237", [&](Tela &t) {
            escolheNaLista(c("DBComboBox1"), QStringLiteral("TED STR"));
            // The type as another rule or the stored row left it.
            t.MainTable->FieldByName("CAMPO_LIVRE")->SetValue(k.antes ? QVariant(k.antes) : QVariant());
            // The edit is entered and left empty: it is the leaving that sets the default, not a
            // value typed there.
            digita(c("AdrockDBDateTimeEdit4"), QString());
            tab();
            EXPECT_EQ(campo("CAMPO_LIVRE").toString(), k.depois) << (k.antes ? k.antes : "null");
            // The focus rests on a button inside the group, not on the group itself, hence the
            // test for an ancestor.
            EXPECT_TRUE(c("AdrockRadioGroup2")->isAncestorOf(QApplication::focusWidget()));
        });
}

// AdrockRadioGroup3 and AdrockRadioGroup4 both write FINALIDADE_DOC, and the type chosen in
// AdrockRadioGroup2 decides which of them is shown. The test goes to the same-holder type and
// back, so that each group is seen both shown and hidden.
TEST_F(Lancamento, SameHolderShowsOnlyItsTwoPurposesAndBothGroupsWriteThePurpose)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        escolheNaLista(c("DBComboBox1"), QStringLiteral("DOC - Documento Ordem de Crédito"));
        auto *tipo = c<vcl::TDBRadioGroup>("AdrockRadioGroup2");
        auto *todas = c<vcl::TDBRadioGroup>("AdrockRadioGroup3");
        auto *mesma = c<vcl::TDBRadioGroup>("AdrockRadioGroup4");
        EXPECT_TRUE(visivel("AdrockRadioGroup3"));
        EXPECT_FALSE(visivel("AdrockRadioGroup4"));
        clica(tipo->button(1));
        EXPECT_FALSE(visivel("AdrockRadioGroup3"));
        EXPECT_TRUE(visivel("AdrockRadioGroup4"));
        // Checked before button(1) is used: the short group must hold exactly the two purposes, or
        // the click below would test another choice.
        ASSERT_EQ(mesma->count(), 2);
        clica(mesma->button(1));
        // The field takes the value tied to the button, not its position: the second button of the
        // short group writes "12", and button 14 of the full group writes "99".
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "12");
        clica(tipo->button(0));
        EXPECT_TRUE(visivel("AdrockRadioGroup3"));
        EXPECT_FALSE(visivel("AdrockRadioGroup4"));
        clica(todas->button(14));
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "99");
    });
}

// Two defaults follow each other along the Tab order: leaving the type fills the purpose, then
// leaving the purpose fills the account type.
TEST_F(Lancamento, LeavingTheTypeAndThePurposeFillWhatIsMissing)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        escolheNaLista(c("DBComboBox1"), QStringLiteral("TED STR"));
        auto *tipo = c<vcl::TDBRadioGroup>("AdrockRadioGroup2");
        clica(tipo->button(0));
        // Picking the entry and the type may leave the purpose empty or at "20", but not at the
        // "1" expected further down.
        ASSERT_TRUE(campo("FINALIDADE_DOC").isNull() || campo("FINALIDADE_DOC").toString() == "20");
        // Emptied before the Tab, so that the "1" found afterwards can only come from leaving the
        // type group.
        if (auto *f = tela->MainTable->FindField("FINALIDADE_DOC"))
            f->Clear();
        tab();
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "1");
        EXPECT_TRUE(c("AdrockRadioGroup3")->isAncestorOf(QApplication::focusWidget()));
        tab();
        EXPECT_EQ(campo("TIPO_CONTA").toString(), "01");
    });
}

TEST_F(Lancamento, ANameLeftSetsAPersonTypeOnlyWhereThereIsNone)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        // A person's document: the type a name left sets is the document's.
        tela->MainTable->FieldByName("CNPJ_CPF_FAVORECIDO")->SetAsString("123.456.789-09");
        // Emptied so that leaving the name has a type to fill; the eleven digits of the document
        // then make it "F", a natural person.
        tela->MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->Clear();
        digita(c("DBEdit32"), QStringLiteral("MARIA DAS DORES"));
        tab();
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "F");
        // The user now chooses "J" against the document, which is still a person's. When the name
        // is changed and left again, "J" must stay: deriving the type from the document once more
        // would bring "F" back.
        clica(c<vcl::TDBRadioGroup>("rgTipoPessoaPagfor")->button(1));
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "J");
        digita(c("DBEdit32"), QStringLiteral("MARIA DAS DORES LTDA"));
        tab();
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "J");
    });
}

TEST_F(Lancamento, AStoredPagforRowShowsItsCodesSubPagesWithoutWritingTheCode)
{
    // Code and text disagree on purpose. The text is that of the entry for 01, the code is 31, and
    // the screen has to show the page of 31 and keep the code. Looking the row up by its text
    // would show TabSheet_cc instead.
    const int terceiro = linha({{"CODIGO_BANCO_MODALIDADE", 237},
                                {"MODALIDADE_PAGAMENTO", "31"},
                                {"DESCRICAO_MODALIDADE", "Crédito Conta Corrente"},
                                {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, terceiro, [&](Tela &) {
        EXPECT_TRUE(somenteAbaVisivel("PageControl2", "TabSheet_terceiro"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "31");
        EXPECT_TRUE(leitura("DBEdit1"));
    });
    // Stored without CAMPO_LIVRE: picking TED CIP fills that field on a new row, but merely
    // opening a stored row must not write it.
    const int ted = linha({{"CODIGO_BANCO_MODALIDADE", 237},
                           {"MODALIDADE_PAGAMENTO", "07"},
                           {"DESCRICAO_MODALIDADE", "TED CIP"},
                           {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, ted, [&](Tela &) {
        EXPECT_TRUE(somenteAbaVisivel("PageControl2", "TabSheet_doc"));
        EXPECT_TRUE(campo("CAMPO_LIVRE").isNull());
    });
    // The DDA tracking's set-up leaves the sub-pages as it found them.
    const int dda = linha({{"CODIGO_BANCO_MODALIDADE", 237},
                           {"MODALIDADE_PAGAMENTO", "30"},
                           {"DESCRICAO_MODALIDADE", "Rastreamento de Titulo (DDA)"},
                           {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, dda, [&](Tela &t) {
        // The page is turned by hand first, so that the set-up called next would be caught if it
        // moved the user to another one.
        mostraAba("TabSheet_cc");
        t.PreparaPaginasLancamento();
        EXPECT_EQ(c<vcl::TPageControl>("PageControl2")->ActivePage(), c<vcl::TTabSheet>("TabSheet_cc"));
        EXPECT_TRUE(c<vcl::TTabSheet>("TabDDA")->TabVisible());
    });
}

TEST_F(Lancamento, HsbcEntriesGiveTheirCodeSubPageAndEditStates)
{
    struct Caso {
        const char *entrada, *codigo, *aba, *legenda;
        bool agenciaLeitura, contaLeitura, inss;
    };
    // The agency edits (DBEdit7, DBEdit9) and the account edits (DBEdit8, DBEdit10) are locked
    // independently: 02 locks only the account, 05 only the agency, 07 and 34 both. The INSS edit
    // and its label show for 34 alone. As the row is the same throughout, 03 also has to reopen
    // the account that 02 locked.
    const Caso casos[] = {
        {"Crédito Conta Corrente", "01", "TabSheet1", "Crédito em Conta Corrente", false, false, false},
        {"Crédito Administrativo", "02", "TabSheet1", "Crédito Administrativo", false, true, false},
        {"DOC - Documento de Crédito", "03", "TabSheet1", "DOC - Documento de Ordem de Crédito", false, false, false},
        {"Crédito em Conta Poupança", "05", "TabSheet1", "Crédito em Conta Poupança", true, false, false},
        {"Emissão de Cheque Salário", "07", "TabSheet1", "Emissão de Cheque Salário", true, true, false},
        {"Arrecadação de Tributos Federais", "34", "TabSheet1", "Arrecadação de Tributos Federeais", true, true, true},
    };
    naNovaLinhaDoBanco("399", [&](Tela &) {
        for (const Caso &k : casos) {
            escolheNaLista(c("DBComboBox2"), QString::fromUtf8(k.entrada));
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), k.codigo) << k.entrada;
            EXPECT_TRUE(somenteAbaVisivel("PageControl3", k.aba)) << k.entrada;
            EXPECT_EQ(c<vcl::TTabSheet>(k.aba)->Caption(), QString::fromUtf8(k.legenda)) << k.entrada;
            EXPECT_EQ(leitura("DBEdit7"), k.agenciaLeitura) << k.entrada;
            EXPECT_EQ(leitura("DBEdit9"), k.agenciaLeitura) << k.entrada;
            EXPECT_EQ(leitura("DBEdit8"), k.contaLeitura) << k.entrada;
            EXPECT_EQ(leitura("DBEdit10"), k.contaLeitura) << k.entrada;
            EXPECT_EQ(visivel("DBEdit11"), k.inss) << k.entrada;
            EXPECT_EQ(visivel("Label17"), k.inss) << k.entrada;
        }
        // The row comes here from the federal taxes, and savings must set its own account type,
        // "2".
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Crédito em Conta Poupança"));
        EXPECT_EQ(campo("TIPO_CONTA").toString(), "2");
    });
}

// A federal tax fixes the purpose at "95" and locks its group, while the GPS code is the user's to
// type. Picking the same entry again must not lose that code; picking another entry drops it and
// opens the group.
TEST_F(Lancamento, HsbcFederalTaxesKeepTheGpsCodeUntilAnotherEntryClearsIt)
{
    naNovaLinhaDoBanco("399", [&](Tela &) {
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Arrecadação de Tributos Federais"));
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "95");
        EXPECT_FALSE(c<vcl::TDBRadioGroup>("AdrockDBRadioGroup12")->canEdit());
        EXPECT_TRUE(visivel("DBEdit11"));
        digita(c("DBEdit11"), QStringLiteral("2100"));
        tab();
        EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 2100);
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Arrecadação de Tributos Federais"));
        EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 2100);
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Crédito Conta Corrente"));
        // Both fields of the parameter go together, the code and its id, so that no half of it
        // stays behind on a row that is no longer a tax.
        EXPECT_TRUE(campo("CODIGO_PARAMETRO_PAG_INSS").isNull());
        EXPECT_TRUE(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
        EXPECT_FALSE(visivel("DBEdit11"));
        EXPECT_TRUE(c<vcl::TDBRadioGroup>("AdrockDBRadioGroup12")->canEdit());
    });
}

TEST_F(Lancamento, HsbcBoletosOfOtherBanksGiveUpOnlyHsbcItself)
{
    naNovaLinhaDoBanco("399", [&](Tela &) {
        // The supplier's register brought its own bank, 341.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        // A bill of another bank can keep 341, since it is not HSBC; the bank is given up only
        // when it is 399.
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        EXPECT_TRUE(somenteAbaVisivel("PageControl3", "TabSheet2"));
        EXPECT_EQ(campo("TIPO_CONTA").toString(), "1");
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "1");
        // HSBC is now typed as the supplier's bank, which contradicts a bill of another bank, so
        // picking the entry again empties the field. The entry for HSBC's own bills then puts 399
        // back.
        digita(c("DBEdit13"), QStringLiteral("399"));
        tab();
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        escolheNaLista(c("DBComboBox2"), QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "30");
        // The blank ninth entry is no choice at all.
        escolheNaLista(c("DBComboBox2"), QString());
        // Code, bank and page are still those of the entry picked just before the blank one.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "30");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
        EXPECT_TRUE(somenteAbaVisivel("PageControl3", "TabSheet2"));
    });
}

// The same entry is picked on a new row, which receives the defaults 98, 6106 and zero, and on a
// stored row, where only the modality code moves, from 16 to 18, and the three values stay.
TEST_F(Lancamento, BrasilDarfSimplesDefaultsANewRowAndOnlyRecodesAStoredOne)
{
    naNovaLinhaDoBanco("1", [&](Tela &) {
        escolheNaLista(c("dbFormaLancamento"), QStringLiteral("Tributo - DARF Simples"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "18");
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "98");
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO").toString(), "6106");
        EXPECT_EQ(campo("VALOR_RECEITA_BRUTA_ACUMULADA").toDouble(), 0.0);
        EXPECT_FALSE(campo("VALOR_RECEITA_BRUTA_ACUMULADA").isNull());
        EXPECT_TRUE(c<vcl::TTabSheet>("TabTributoBB")->TabVisible());
    });
    // The purpose, revenue code and gross revenue all differ from the defaults of a new row, so
    // any default written over them would be noticed.
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 1},
                          {"MODALIDADE_PAGAMENTO", "16"},
                          {"DESCRICAO_MODALIDADE", "Tributo - DARF Normal"},
                          {"FINALIDADE_DOC", "20"},
                          {"ID_PARAMETRO_PAGAMENTO_INSS", 1},
                          {"CODIGO_RECEITA_TRIBUTO", "0190"},
                          {"VALOR_RECEITA_BRUTA_ACUMULADA", 1500.0},
                          {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        escolheNaLista(c("dbFormaLancamento"), QStringLiteral("Tributo - DARF Simples"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "18");
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20");
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO").toString(), "0190");
        EXPECT_EQ(campo("VALOR_RECEITA_BRUTA_ACUMULADA").toDouble(), 1500.0);
        // The row was stored with an ID_PARAMETRO_PAGAMENTO_INSS of 1, yet it must carry no INSS
        // code once it is a DARF Simples.
        EXPECT_TRUE(campo("CODIGO_PARAMETRO_PAG_INSS").isNull());
    });
}

TEST_F(Lancamento, BrasilCreditForcesBankOneWithoutTheOtherBanksAccount)
{
    struct Caso {
        int banco;
        bool contaFica;
    };
    // The account belongs to the bank it was stored with. When 341 is replaced by 1, agency,
    // account and digit would point to a wrong account and are emptied; when the bank already was
    // 1 they stay.
    for (const Caso &k : {Caso{341, false}, Caso{1, true}}) {
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", 1},
                              {"MODALIDADE_PAGAMENTO", "01"},
                              {"DESCRICAO_MODALIDADE", "Crédito em Conta Corrente"},
                              {"CODIGO_BANCO_FORNECEDOR", k.banco},
                              {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                              {"CONTA_CORRENTE_FORNECEDOR", "56789"},
                              {"DIGITO_CONTA_FORNECEDOR", "0"},
                              {"VALOR", 10.0}});
        // Nothing is picked here: opening the row for change is enough to force the bank. The
        // change is dropped unsaved when the showing ends.
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 1) << k.banco;
            EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").isNull(), !k.contaFica) << k.banco;
            EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").isNull(), !k.contaFica) << k.banco;
            EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR").isNull(), !k.contaFica) << k.banco;
        });
        // The same row opened only to be looked at shows the stored bank and account, for 341 as
        // well. Coming after the showing above, it also proves that the forced bank did not reach
        // the table.
        naLinhaVista(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), k.banco);
            EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").toString(), "56789");
        });
    }
}
