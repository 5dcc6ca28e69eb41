// The position lists of Real, Itaú, Santander and Bradesco CNAB 240 picked with the mouse:
// the code, the fields it brings, the opening and closing steps, the Pix choice, the
// Santander bank and its observation warning; and an FGTS box on a row only looked at.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QCheckBox>
#include <QComboBox>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The caption that caixasDe compares in full, so boxes with another caption raised by the same
// choice leave the Santander count alone.
const QString kSomenteTransferencia = QStringLiteral(".:: Somente Transferência Bancária ::.");

// The helpers work on the supplier's title: linha stores a row before the form opens, and caixasDe
// reads back what the answerer was asked while it was open.
class Posicoes : public ModalidadeFixture {
protected:
    // TEST_F builds a fixture without arguments, so the list defaults to empty; a derived fixture
    // passes its own SQL through here to prepare the database.
    explicit Posicoes(const QStringList &extra = {}) : ModalidadeFixture(extra) {}
    // Returns the stored row's id, which naLinha needs to open it for editing and naLinhaVista to
    // open it for viewing.
    int linha(const QList<QPair<QString, QVariant>> &colunas) { return guardaLinha(kTituloFornecedor, colunas); }
    // Counts over everything the answerer holds since it was last cleared, so an unchanged figure
    // between two calls means that no further box with this caption came.
    int caixasDe(const QString &titulo) const
    {
        int n = 0;
        // The comparison adds 1 for a matching caption and 0 for another one.
        for (const auto &b : answerer.boxes())
            n += b.caption == titulo;
        return n;
    }
};

// A title whose remittance carries an observation.
class PosicoesComObservacao : public Posicoes {
protected:
    // The observation goes on the title and not on a modality row, so every new row the test opens
    // for this title meets it.
    PosicoesComObservacao()
        : Posicoes({QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET OBSERVACAO_PAGFOR = 'ENTREGAR NA PORTARIA'"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                        .arg(kTituloFornecedor)})
    {
    }
};

} // namespace

// Both choices are made on the same new row: what DOC / TED filled in is what the GPS then has to
// replace or empty.
TEST_F(Posicoes, RealDocTedDefaultsANewRowAndGpsGivesUpTheFavouredParty)
{
    naNovaLinhaDoBanco("356", [&](Tela &) {
        escolheNaLista(c("dbFormaLancamentoReal"), QStringLiteral("DOC / TED"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "03");
        // The supplier's CNPJ keeps the payee a company.
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "J");
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toInt(), 0); // the credit codes clear it
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20");
        // Read before the GPS is chosen. Without a name here, the empty check further down would
        // pass although nothing had been cleared.
        const QString nome = campo("RAZAO_SOCIAL_FAVORECIDO").toString();
        EXPECT_FALSE(nome.isEmpty());
        escolheNaLista(c("dbFormaLancamentoReal"), QStringLiteral("Tributo - GPS (Guia da Previdência Social)"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "17");
        // The contributor type goes from 0 to 2 and the purpose from 20 to 22, so neither value
        // can be a leftover of DOC / TED.
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toInt(), 2);
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "22");
        EXPECT_TRUE(campo("RAZAO_SOCIAL_FAVORECIDO").toString().isEmpty());
        EXPECT_TRUE(campo("TIPO_PESSOA_FAVORECIDO").toString().isEmpty());
    });
}

TEST_F(Posicoes, RealDpvatWritesItsInstalmentOnAStoredRowToo)
{
    // The stored purpose is 20 and TIPO_CONTRIBUINTE is left out. After the choice the purpose
    // must be 22 and the contributor type still null, which separates what the tax writes on any
    // row from what a new row gets.
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 356},
                          {"MODALIDADE_PAGAMENTO", "25"},
                          {"DESCRICAO_MODALIDADE", "Tributo - IPVA SP"},
                          {"FINALIDADE_DOC", "20"},
                          {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        escolheNaLista(c("dbFormaLancamentoReal"), QStringLiteral("Tributo - DPVAT SP"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "27");
        // The stored row had no instalment, so the 5 can have come from the choice alone.
        EXPECT_EQ(campo("NUMERO_PARCELA_NOTIFICACAO").toString(), "5");
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "22");
        // Not a new row: the opening step's defaults stay out.
        EXPECT_TRUE(campo("TIPO_CONTRIBUINTE").isNull());
    });
}

TEST_F(Posicoes, BradescoCnab240SortedListGivesTheCodeOfEachPosition)
{
    struct Caso {
        // entrada keeps the trailing tab or blank of the list's entry, which must not be trimmed
        // away here; aba is null where the case names no sub-page.
        const char *entrada, *codigo, *aba;
    };
    const Caso casos[] = {{"Tributo - IPVA\t", "25", "TabIpvaBradeco"},
                          {"Liquidação de Títulos do Próprio Banco\t", "30", "TabDupBancariaBradesco"},
                          {"Cadastro de favorecidos \t", "99", nullptr},
                          {"Tributo - DARF Normal\t", "16", "TabTributoBradesco"},
                          {"Pix Transferência", "45", "TabPix"}};
    naNovaLinhaDoBanco("237", [&](Tela &) {
        // The five choices follow one another on one open row, so each code must replace the one
        // before: 25, 30, 99, 16 and at last 45.
        for (const Caso &k : casos) {
            escolheNaLista(c("DBCBFormaLancamentoBradesco"), QString::fromUtf8(k.entrada));
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), k.codigo) << k.entrada;
            // The entry with code 99 has no page to look up, so just its code is checked.
            if (k.aba) {
                EXPECT_EQ(c<vcl::TPageControl>("pgFormaLancBradesco")->ActivePage(), c<vcl::TTabSheet>(k.aba))
                    << k.entrada;
            }
        }
        // Read after the loop, so this is the purpose the row has once Pix, the last case, was
        // chosen.
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "01");
    });
}

// Pix may fill in the supplier's key but must not overwrite one the row already has, while the
// account data goes in both cases.
TEST_F(Posicoes, ItauPixTransferFillsOnlyAnEmptyKeyAndGivesUpTheAccount)
{
    struct Caso {
        // A null chave means that the row is stored without a key; the expected pair is then the
        // supplier's e-mail key with kind 02.
        const char *chave, *tipo;
        const char *esperada, *tipoEsperado;
    };
    for (const Caso &k : {Caso{nullptr, nullptr, "financeiro@acao.com.br", "02"},
                          Caso{"+5511999990000", "01", "+5511999990000", "01"}}) {
        // The row starts as an account credit with bank, branch, account and QR code all filled,
        // so each null check after the choice proves a clearing.
        QList<QPair<QString, QVariant>> colunas{{"CODIGO_BANCO_MODALIDADE", 341},
                                                {"MODALIDADE_PAGAMENTO", "01"},
                                                {"DESCRICAO_MODALIDADE", "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
                                                {"CODIGO_BANCO_FORNECEDOR", 341},
                                                {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                                                {"CONTA_CORRENTE_FORNECEDOR", "45678"},
                                                {"PIX_QRCODE", "000201"},
                                                {"VALOR", 10.0}};
        // Key and kind are added together or not at all: without them the columns are not given to
        // the row, which is the empty state the first case needs.
        if (k.chave) {
            colunas.append(qMakePair(QStringLiteral("CHAVE_PIX"), QVariant(k.chave)));
            colunas.append(qMakePair(QStringLiteral("TIPO_CHAVE"), QVariant(k.tipo)));
        }
        naLinha(kTituloFornecedor, linha(colunas), [&](Tela &) {
            escolheNaLista(c("dbFormaLancamentoItau"), QStringLiteral("PIX TRANSFERÊNCIA"));
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "45");
            EXPECT_EQ(campo("CHAVE_PIX").toString(), k.esperada);
            // The kind must follow the key: 02 arrives with the e-mail, and 01 stays with the
            // stored telephone number.
            EXPECT_EQ(campo("TIPO_CHAVE").toString(), k.tipoEsperado);
            EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
            EXPECT_TRUE(campo("CODIGO_AGENCIA_FORNECEDOR").isNull());
            EXPECT_TRUE(campo("CONTA_CORRENTE_FORNECEDOR").isNull());
            EXPECT_TRUE(campo("PIX_QRCODE").isNull());
            EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20");
            EXPECT_EQ(c<vcl::TPageControl>("pgFormaLancItau")->ActivePage(), c<vcl::TTabSheet>("tbPIX"));
        });
    }
}

TEST_F(Posicoes, ItauKeepsTheGpsCodeForGpsAndDarfAndClearsItOtherwise)
{
    struct Caso {
        const char *entrada;
        // True where the INSS parameter must outlive the choice.
        bool mantem;
    };
    for (const Caso &k : {Caso{"GPS - GUIA DA PREVIDÊNCIA SOCIAL", true}, Caso{"DARF NORMAL", true},
                          Caso{"DARF SIMPLES", false}}) {
        // A fresh row for each case, stored with parameter 1, so that the clearing by DARF SIMPLES
        // cannot reach another case.
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", 341},
                              {"MODALIDADE_PAGAMENTO", "17"},
                              {"ID_PARAMETRO_PAGAMENTO_INSS", 1},
                              {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            escolheNaLista(c("dbFormaLancamentoItau"), QString::fromUtf8(k.entrada));
            // The field must be null exactly when mantem is false: DARF SIMPLES expects null, the
            // other two expect the parameter still there.
            EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull(), !k.mantem) << k.entrada;
        });
    }
}

TEST_F(Posicoes, SantanderOwnCreditForcesItsBankAndAnotherChoiceRestoresTheSuppliersWithoutItsAccount)
{
    // The row starts at bank 237 with a full account, so the change to 33, the box and the emptied
    // account can all be seen.
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 33},
                          {"MODALIDADE_PAGAMENTO", "03"},
                          {"DESCRICAO_MODALIDADE", "Transferências para outros bancos (DOC, TED CIP e TED STR)"},
                          {"CODIGO_BANCO_FORNECEDOR", 237},
                          {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                          {"CONTA_CORRENTE_FORNECEDOR", "98765"},
                          {"DIGITO_CONTA_FORNECEDOR", "4"},
                          {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        escolheNaLista(c("dbFormaLancamentoSantander"), QStringLiteral("Crédito em Conta Corrente"));
        // One box, because the bank had to be changed from 237 to 33.
        EXPECT_EQ(caixasDe(kSomenteTransferencia), 1);
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), "000");
        EXPECT_TRUE(campo("CODIGO_AGENCIA_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("CONTA_CORRENTE_FORNECEDOR").isNull());
        // Already at Santander: no box the second time.
        escolheNaLista(c("dbFormaLancamentoSantander"), QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(caixasDe(kSomenteTransferencia), 1);
        // Leaving the own credit brings back 237 and turns the chamber from 000 to 700, but the
        // account given up earlier does not return.
        escolheNaLista(c("dbFormaLancamentoSantander"),
                       QStringLiteral("Transferências para outros bancos (DOC, TED CIP e TED STR)"));
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), "700");
        EXPECT_TRUE(campo("CONTA_CORRENTE_FORNECEDOR").isNull());
        // A bank the user typed outlives the next choice.
        digita(c("dbeCodBancoFornSantander"), QStringLiteral("341"));
        // The box is left before the list is used, so that 341 is already the user's entry when
        // the next choice is made.
        tab();
        escolheNaLista(c("dbFormaLancamentoSantander"), QStringLiteral("Crédito em Conta Poupança"));
        // Neither the forced 33 nor the restored 237 may replace the typed bank.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    });
}

TEST_F(PosicoesComObservacao, SantanderWarnsWhenTheChoiceCannotSendTheTitlesObservation)
{
    const QString aviso = QStringLiteral(
        "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\n"
        "Por Favor verificar.");
    struct Caso {
        const char *entrada;
        // True where the choice must bring the warning about the observation.
        bool avisa;
    };
    for (const Caso &k : {Caso{"Tributo - DARF Normal", true}, Caso{"Crédito em Conta Poupança", false},
                          Caso{"Liquidação de Títulos outros Bancos", true}})
        naNovaLinhaDoBanco("33", [&](Tela &) {
            // Cleared once the row is open, so that boxes raised by opening it do not count
            // against the choice.
            answerer.clear();
            escolheNaLista(c("dbFormaLancamentoSantander"), QString::fromUtf8(k.entrada));
            int avisos = 0;
            // Other boxes may come with the choice; those with exactly the warning's text are
            // counted, and there must be one or none.
            for (const auto &b : answerer.boxes())
                avisos += b.text == aviso;
            EXPECT_EQ(avisos, k.avisa ? 1 : 0) << k.entrada;
            // The warning does not undo the choice: the row has a modality code whether or not the
            // user was warned.
            EXPECT_NE(campo("MODALIDADE_PAGAMENTO").toString(), QString()) << k.entrada;
        });
}

// The same stored row is opened twice, first to look and then to edit. The second half shows that
// the click does work, without which the first would prove little.
TEST_F(Posicoes, AnFgtsBoxOnARowOnlyLookedAtDoesNothing)
{
    // PAGAMENTO_FGTS is stored as 0 and not left null, so the value after the click tells plainly
    // whether the box wrote anything.
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 1},
                          {"MODALIDADE_PAGAMENTO", "11"},
                          {"DESCRICAO_MODALIDADE", "Pagamento de Contas e Tributos com Código de Barras"},
                          {"PAGAMENTO_FGTS", 0},
                          {"VALOR", 10.0}});
    naLinhaVista(kTituloFornecedor, id, [&](Tela &) {
        clica(c<QCheckBox>("ckPagFGTSBB"));
        EXPECT_EQ(campo("PAGAMENTO_FGTS").toInt(), 0);
        EXPECT_FALSE(c<vcl::TTabSheet>("TabTributoBB")->TabVisible());
    });
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        clica(c<QCheckBox>("ckPagFGTSBB"));
        EXPECT_EQ(campo("PAGAMENTO_FGTS").toInt(), 1);
        EXPECT_TRUE(c<vcl::TTabSheet>("TabTributoBB")->TabVisible());
        // Ticking the box on a stored row shows the tax page but leaves the contributor type
        // unset.
        EXPECT_TRUE(campo("TIPO_CONTRIBUINTE").isNull());
    });
}

// A new row starts on the credit code: each page's list shows that code in its own words,
// and the row keeps them, so that the list, the code and the credit sub-page agree.
TEST_F(Posicoes, ANewRowsListShowsItsCreditCodeInThePagesOwnWords)
{
    struct Caso {
        // lista is the name of the bank's own list control, as each bank's page has a separate
        // one.
        const char *banco, *lista, *descricao;
    };
    const Caso casos[] = {
        {"341", "dbFormaLancamentoItau", "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
        {"1", "dbFormaLancamento", "Crédito em Conta Corrente"},
        {"356", "dbFormaLancamentoReal", "Crédito em Conta Corrente"},
        {"399", "DBComboBox2", "Crédito Conta Corrente"},  // the starting words are this list's own
    };
    // Code, list text and stored description are checked on an untouched new row: no entry is
    // picked, so all three come from opening it.
    for (const Caso &k : casos)
        naNovaLinhaDoBanco(k.banco, [&](Tela &) {
            const QString esperada = QString::fromUtf8(k.descricao);
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "01") << k.banco;
            EXPECT_EQ(c<QComboBox>(k.lista)->currentText(), esperada) << k.banco;
            EXPECT_EQ(campo("DESCRICAO_MODALIDADE").toString(), esperada) << k.banco;
        });
    // The credit sub-page must be showing as well, before anything is chosen.
    naNovaLinhaDoBanco("341", [&](Tela &) { EXPECT_TRUE(c<vcl::TTabSheet>("TabCreditoCCItau")->TabVisible()); });
}
