// The Sicredi page by real input: the modality picked from the bank's list sets up the
// sub-pages, the clearing chamber, the tax captions and the exercise's length, and on a
// new row clears what the previous kind of payment left; the supplier bank of the
// credit and boleto sub-pages, the INSS code and the searches.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace modalidade_sicredi_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// These texts pick entries by their wording in the Sicredi list, so a change to the list's words
// has to be made here too.
const QString kCredito = QStringLiteral("Crédito em Conta Corrente");
const QString kDoc = QStringLiteral("DOC");
const QString kTedOutra = QStringLiteral("TED - Outra Titularidade");
const QString kRecibo = QStringLiteral("Ordem de Pagamento / Recibo");
const QString kOutrosBancos = QStringLiteral("Pagamento de Títulos de Outros Bancos");
const QString kContas = QStringLiteral("Pagamento de Contas e Tributos com Código de Barras");
const QString kDarfNormal = QStringLiteral("Tributo - DARF Normal");
const QString kGps = QStringLiteral("Tributo - GPS (Guia da Previdência Social)");
const QString kDarfSimples = QStringLiteral("Tributo - DARF Simples");
// The reference number's edit and the payment code's edit, button and label appear and vanish
// together: the tax test expects them for DARF Normal and not for GPS or DARF Simples.
const char *const kReferenciaECodigo[] = {"EdtSicrediTributoNumeroReferencia", "EdtSicrediTributoCodPagamento",
                                          "SpbSicrediTributoCodPagamento", "LblSicrediTributoCodPagamento"};

// A utility bar code (segment 1, value identifier 8): 123.45.
const QString kCodigoConta = QStringLiteral("83640000001234501380074119002551100010601813");

// A Bradesco boleto's bar code.
const QString kBoletoBradesco = QStringLiteral("23793166700000123451101234567880057123457000");

// The constructor's two statements belong together: the update takes the default mark from bank
// 1's types, and the insert makes sure that it has at least one type. A missing default can then
// not be confused with a bank that has no types.
class Sicredi : public ModalidadeFixture {
protected:
    // Banco do Brasil with types, none of them its default.
    Sicredi()
        : ModalidadeFixture({QStringLiteral("UPDATE QUIRA_FIN.TIPO_CODBAR SET CODIGO_BARRA_PADRAO = 0 WHERE CODIGO_BANCO = 1"),
                             QStringLiteral("INSERT INTO QUIRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO,"
                                            " DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (60, 1, 'BB SEM PADRAO', 0)")})
    {
    }
    // Goes through the list as a user does, so that the page reacts to the choice; writing the
    // code into the row would not test that.
    void escolhe(const QString &modalidade) { escolheNaLista(c("LkCSicrediModalidade"), modalidade); }
    vcl::TTabSheet *abaAtiva() const { return c<vcl::TPageControl>("PgCSicredi")->ActivePage(); }
    // Tests compare the whole vector, so a sub-page left showing from the previous modality fails
    // as surely as a missing one.
    std::vector<vcl::TTabSheet *> abasVisiveis() const { return c<vcl::TPageControl>("PgCSicredi")->visibleTabs(); }
    // Bank and value are put in front of the caller's columns without a check for duplicates, so
    // callers leave those two out.
    int linha(const QList<QPair<QString, QVariant>> &colunas)
    {
        QList<QPair<QString, QVariant>> todas{{"CODIGO_BANCO_MODALIDADE", 748}, {"VALOR", 10.0}};
        todas += colunas;
        return guardaLinha(kTituloFornecedor, todas);
    }
    // Looks the id up instead of fixing it in the tests. It suits banks with a default type, here
    // 237 and 341; the constructor leaves bank 1 without one.
    int tipoPadrao(int banco)
    {
        return db.value(QStringLiteral("SELECT ID_TIPO_CODBAR FROM QUIRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1"
                                       " AND CODIGO_BARRA_PADRAO = 1")
                            .arg(banco))
            .toInt();
    }
};

} // namespace

// The boleto is filled in first and each part checked, so that the empty fields, labels and grid
// after the credit are known to have been cleared.
TEST_F(Sicredi, ANewRowMovedFromABoletoToACreditLeavesNothingOfTheBoleto)
{
    naNovaLinhaDoBanco("748", [&](Tela &t) {
        escolhe(kOutrosBancos);
        ASSERT_EQ(abaAtiva(), c<vcl::TTabSheet>("TbSDupBancariaSicredi"));
        EXPECT_EQ(abasVisiveis(), std::vector<vcl::TTabSheet *>{c<vcl::TTabSheet>("TbSDupBancariaSicredi")});
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20");
        digita(c("DBEdt_CodBancoFornSicredi"), "237");
        tab();
        // The type was not typed: leaving the bank's box brought the default type of 237. The rest
        // of the test depends on it, hence the assertion that stops.
        ASSERT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(237));
        EXPECT_EQ(c<QLabel>("LblBancoFornSicredi")->text(), "BANCO BRADESCO SA");
        EXPECT_EQ(c<QLabel>("LblTipoCodigoBarraSicredi")->text(), "BOLETO BRADESCO");
        EXPECT_TRUE(t.Q_Grid.Active());
        digita(c("Edt_CodBarraSicredi"), kBoletoBradesco);
        // Value and chamber are put straight into the row, so that the null checks after the
        // credit have something to lose whatever the typed bar code has done by then.
        t.MainTable->FieldByName("VALOR_DOCUMENTO")->SetAsFloat(123.45);
        t.MainTable->FieldByName("CODIGO_COMPENSACAO")->SetAsString("018");

        escolhe(kCredito);
        EXPECT_EQ(abasVisiveis(), std::vector<vcl::TTabSheet *>{c<vcl::TTabSheet>("TbSCreditoCCSicredi")});
        EXPECT_EQ(abaAtiva(), c<vcl::TTabSheet>("TbSCreditoCCSicredi"));
        for (const char *nome : {"ID_TIPO_CODBAR", "CODIGO_COMPENSACAO", "VALOR_DOCUMENTO"})
            EXPECT_TRUE(campo(nome).isNull()) << nome;
        // The bar-code edit and the labels are checked apart from the row's fields, since an
        // emptied field does not by itself prove that the screen was emptied.
        EXPECT_TRUE(c<QLineEdit>("Edt_CodBarraSicredi")->text().isEmpty());
        EXPECT_TRUE(c<QLabel>("LblBancoFornSicredi")->text().isEmpty());
        EXPECT_TRUE(c<QLabel>("LblTipoCodigoBarraSicredi")->text().isEmpty());
        // The grid was open while the boleto had a bar-code type and must close when that type
        // goes.
        EXPECT_FALSE(t.Q_Grid.Active());
        // The defaults a new credit row must end up with, read after the clearing: the choice has
        // to empty the boleto's data and still leave these in place.
        const std::pair<const char *, const char *> padroes[] = {{"FINALIDADE_TED", "5"},
                                                                 {"FINALIDADE_DOC", "20"},
                                                                 {"COMP_TIPO_SERVICO", "01"},
                                                                 {"INDICATIVO_FORMA_PAGAMENTO", "01"},
                                                                 // the supplier's CNPJ
                                                                 {"TIPO_PESSOA_FAVORECIDO", "J"}};
        for (const auto &[nome, valor] : padroes)
            EXPECT_EQ(campo(nome).toString(), valor) << nome;
        EXPECT_TRUE(c("RGCompensacaoSicredi")->isEnabled());
    });
}

TEST_F(Sicredi, TheCreditCodesFixTheChamberOrLeaveItToTheUser)
{
    struct Caso {
        QString modalidade;
        // Without a value, the chamber must end up empty and the user picks it from the radio.
        QVariant camara;
        bool radioLivre;
    };
    // DOC fixes 700 and the TED fixes 018, both with the radio locked; the other two entries empty
    // the chamber and free the radio.
    const Caso casos[] = {{kDoc, "700", false},
                          {kTedOutra, "018", false},
                          {kCredito, QVariant(), true},
                          {kRecibo, QVariant(), true}};
    for (const Caso &k : casos)
        naNovaLinhaDoBanco("748", [&](Tela &t) {
            // 999 is none of the expected chambers. It must be overwritten or cleared by the
            // choice, so a choice that leaves the chamber alone fails in all four cases.
            t.MainTable->FieldByName("CODIGO_COMPENSACAO")->SetAsString("999");
            escolhe(k.modalidade);
            EXPECT_EQ(campo("CODIGO_COMPENSACAO"), k.camara) << qPrintable(k.modalidade);
            EXPECT_EQ(c("RGCompensacaoSicredi")->isEnabled(), k.radioLivre) << qPrintable(k.modalidade);
            EXPECT_EQ(abaAtiva(), c<vcl::TTabSheet>("TbSCreditoCCSicredi")) << qPrintable(k.modalidade);
            // Visibility is asked relative to the bank's page, so the answer does not depend on
            // whether that page itself is on screen.
            EXPECT_TRUE(c("Pnl_FavorecidoCPF_CNPJSicredi")->isVisibleTo(t.TabSicredi));
        });
}

TEST_F(Sicredi, AStoredDocRowGetsItsChamberAndKeepsEverythingElse)
{
    // The stored chamber 018 disagrees with DOC, which takes 700. The purpose 1 also differs from
    // the 5 that a new credit row gets, so defaults applied by mistake would show.
    const int id = linha({{"MODALIDADE_PAGAMENTO", "03"},
                          {"DESCRICAO_MODALIDADE", "DOC"},
                          {"CODIGO_COMPENSACAO", "018"},
                          {"FINALIDADE_TED", "1"},
                          {"CODIGO_BARRA_BOLETO", "123"},
                          {"TIPO_PESSOA_FAVORECIDO", "J"}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        // Nothing is picked here: opening the row for editing is enough to turn 018 into 700,
        // while the clearing meant for new rows must not run.
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), "700");
        EXPECT_FALSE(c("RGCompensacaoSicredi")->isEnabled());
        EXPECT_EQ(campo("FINALIDADE_TED").toString(), "1");
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), "123");
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "J");
    });
    // Only looked at: the radio is locked all the same, the row is as stored.
    naLinhaVista(kTituloFornecedor, id, [&](Tela &) {
        // The 700 of the first opening was never saved, so the stored 018 is shown again, and
        // viewing must not correct it.
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), "018");
        EXPECT_FALSE(c("RGCompensacaoSicredi")->isEnabled());
    });
}

TEST_F(Sicredi, TheTaxCodesSetTheExerciseFormatAndWhatTheSubPageAsks)
{
    struct Caso {
        QString modalidade;
        const char *legenda;
        // Number of characters the exercise takes: six for a month with its year, eight for a full
        // date.
        int tamanho;
        bool referenciaECodigo;
    };
    const Caso casos[] = {{kGps, "Exercício (MMAAAA)", 6, false},
                          {kDarfNormal, "Exercício (DDMMAAAA)", 8, true},
                          {kDarfSimples, "Exercício (DDMMAAAA)", 8, false}};
    for (const Caso &k : casos)
        naNovaLinhaDoBanco("748", [&](Tela &t) {
            escolhe(k.modalidade);
            const char *caso = qPrintable(k.modalidade);
            EXPECT_EQ(abaAtiva(), c<vcl::TTabSheet>("TbSTributoSicredi")) << caso;
            EXPECT_EQ(c<QLabel>("LblExercicioSicredi")->text(), QString::fromUtf8(k.legenda)) << caso;
            auto *exercicio = c<QLineEdit>("EdtExercicioSicredi");
            EXPECT_EQ(exercicio->maxLength(), k.tamanho) << caso;
            clica(exercicio);
            // Ten digits are typed so that the limit has to cut: a GPS keeps 123120 and a DARF
            // 12312024. Just the length is tested, not whether the digits form a date.
            QTest::keyClicks(exercicio, QStringLiteral("1231202499"));
            tab();
            EXPECT_EQ(campo("EXERCICIO").toString(), QStringLiteral("1231202499").left(k.tamanho)) << caso;
            for (const char *nome : kReferenciaECodigo)
                EXPECT_EQ(c(nome)->isVisibleTo(t.TabSicredi), k.referenciaECodigo) << caso << " " << nome;
            // The payee's panel belongs to the credit codes and must be hidden for all three
            // taxes.
            EXPECT_FALSE(c("Pnl_FavorecidoCPF_CNPJSicredi")->isVisibleTo(t.TabSicredi)) << caso;
        });
}

TEST_F(Sicredi, ANewDarfRowIsOnlyNormalised)
{
    naNovaLinhaDoBanco("748", [&](Tela &t) {
        // Each value is there for one rule: bank 0 should become null, the CPF contradicts the
        // person type J, and the TED purpose and bar code should be left as they are.
        for (const auto &[nome, valor] : {std::pair<const char *, QVariant>{"CODIGO_BANCO_FORNECEDOR", 0},
                                          {"FINALIDADE_TED", "1"},
                                          {"CODIGO_BARRA_BOLETO", "123"},
                                          {"CNPJ_CPF_FAVORECIDO", "123.456.789-09"},
                                          {"TIPO_PESSOA_FAVORECIDO", "J"}})
            t.MainTable->FieldByName(nome)->SetValue(valor);
        // The values have to be in the row before this choice, because the choice is what
        // normalises them.
        escolhe(kDarfNormal);
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        // 123.456.789-09 has eleven digits, a CPF, so the number wins over the J and the payee
        // becomes a natural person.
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "F");
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toInt(), 2);
        EXPECT_EQ(campo("FINALIDADE_TED").toString(), "1");
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), "123");
    });
}

TEST_F(Sicredi, ABillKeepsItsCodeWhenTheFgtsBoxIsTickedAfterIt)
{
    naNovaLinhaDoBanco("748", [&](Tela &t) {
        escolhe(kContas);
        ASSERT_EQ(abaAtiva(), c<vcl::TTabSheet>("TbSContasTributosComCodigoBarrasSicredi"));
        // Code and value go in after the modality was chosen; the tick that follows must not be
        // taken for another choice and wipe them.
        t.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(kCodigoConta);
        t.MainTable->FieldByName("VALOR_DOCUMENTO")->SetAsFloat(123.45);
        clica(c<QCheckBox>("CkBPgtoFGTSSicredi"));
        EXPECT_EQ(campo("PAGAMENTO_FGTS").toInt(), 1);
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kCodigoConta);
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 123.45);
        // A real change of modality does clear it.
        escolhe(kGps);
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
    });
}

// Three visits to the same bank box on one row: a new bank, the same bank again, and a bank whose
// types include no default.
TEST_F(Sicredi, TheBoletoBankBringsItsDefaultTypeClearsOneWithoutAndKeepsItWhenUnchanged)
{
    naNovaLinhaDoBanco("748", [&](Tela &t) {
        escolhe(kOutrosBancos);
        auto *banco = c("DBEdt_CodBancoFornSicredi");
        auto *rotuloTipo = c<QLabel>("LblTipoCodigoBarraSicredi");
        digita(banco, "237");
        tab();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(237));
        EXPECT_EQ(rotuloTipo->text(), "BOLETO BRADESCO");
        // The default type brings its rows into the grid, which is why the grid closes when the
        // type is cleared below.
        EXPECT_GT(t.Q_Grid.RecordCount(), 0);
        // Leaving again without a change keeps the type the user has.
        clica(banco);
        tab();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(237));
        // Banco do Brasil has a type, but no default one: the Bradesco type goes.
        digita(banco, "1");
        tab();
        // Keeping the old type would leave a Bradesco layout on a Banco do Brasil slip, so the
        // field, its label and the grid are all emptied.
        EXPECT_TRUE(campo("ID_TIPO_CODBAR").isNull());
        EXPECT_TRUE(rotuloTipo->text().isEmpty());
        EXPECT_EQ(c<QLabel>("LblBancoFornSicredi")->text(), "BANCO DO BRASIL SA");
        EXPECT_FALSE(t.Q_Grid.Active());
        // A bank without a default type is no error: nothing was asked in any of the three visits.
        EXPECT_EQ(answerer.count(), 0);
    });
}

TEST_F(Sicredi, TheCreditBankAndTheInssCodeAreCheckedAndSearched)
{
    naNovaLinhaDoBanco("748", [&](Tela &) {
        escolhe(kCredito);
        auto *banco = c("Edt_CredioBancoFornecedorSicredi");
        // 999 is a bank that is not found: one box comes, no bank name is stored and the focus
        // returns to the box.
        digita(banco, "999");
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "Banco do fornecedor não localizado! Por favor, verifique.");
        EXPECT_TRUE(campo("BANCO_CREDITO").isNull());
        EXPECT_EQ(QApplication::focusWidget(), banco);
        // The answer to the search is set up before the click that opens it.
        escolheNaPesquisa(QStringLiteral("Código"), 341);
        clica(c("SpB_CredioBancoFornecedorSicredi"));
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        // The search fills in the bank's name along with its code, where the typed 999 had left
        // the name empty.
        EXPECT_EQ(campo("BANCO_CREDITO").toString(), "BANCO ITAU SA");

        // The payment code is asked on the tax sub-page of DARF Normal, so the modality is changed
        // before the code is tried.
        escolhe(kDarfNormal);
        auto *codigo = c("EdtSicrediTributoCodPagamento");
        // The bank's box is forgotten here, so that the count of one below belongs to the payment
        // code.
        answerer.clear();
        digita(codigo, "4321");
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "Atenção! \rCódigo de Pagamento não localizado!");
        // An unknown code stays in the field as typed, and the null id is what shows that it
        // matched no parameter.
        EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 4321);
        EXPECT_TRUE(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
        QStringList listados;
        escolheNaPesquisa(QStringLiteral("Código"), "2100", &listados);
        clica(c("SpbSicrediTributoCodPagamento"));
        // Finding 1007 as well shows that the search lists other codes than the 2100 picked from
        // it.
        EXPECT_TRUE(listados.contains("1007"));
        EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 2100);
        // The picked code resolves to id 1 and brings its description, unlike the typed 4321.
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 1);
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS").toString(), "Empresas em Geral CNPJ");
    });
}

TEST_F(Sicredi, TheBarCodeTypeIsCheckedOnlyWhenGivenAndSearchedAmongTheBanksTypes)
{
    naNovaLinhaDoBanco("748", [&](Tela &t) {
        escolhe(kOutrosBancos);
        // The type and then the supplier's own bank, which the new row brought, taken away:
        // without a type nothing is asked, even without a supplier bank.
        auto *tipo = c("DBEd_TipoCodBarSicredi");
        // The type is emptied before the bank: while a type is given, its bank is required.
        digita(tipo, QString());
        tab();
        digita(c("DBEdt_CodBancoFornSicredi"), QString());
        tab();
        // The rest needs a row with neither type nor bank, so the test stops here if the
        // supplier's bank is still there.
        ASSERT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        clica(tipo);
        tab();
        EXPECT_EQ(answerer.count(), 0);
        // A type without the bank it belongs to is refused and the user stays on it.
        digita(tipo, QString::number(tipoPadrao(237)));
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().caption, ".:: Advertência ::.");
        EXPECT_EQ(answerer.last().text, "Informe o banco do fornecedor/pagamento para continuar!");
        EXPECT_EQ(QApplication::focusWidget(), tipo);

        // With the refused type still in the row, leaving its box for the bank would be refused
        // again, so the field is cleared directly.
        t.MainTable->FieldByName("ID_TIPO_CODBAR")->Clear();
        digita(c("DBEdt_CodBancoFornSicredi"), "341");
        tab();
        ASSERT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(341));
        QStringList listados;
        escolheNaPesquisa(QStringLiteral("Código"), tipoPadrao(341), &listados);
        clica(c("SpB_TipoCodigoBarraSicredi"));
        // The list holds exactly one id: the search is narrowed to bank 341, and neither the type
        // of 237 nor the added type 60 may appear.
        EXPECT_EQ(listados, QStringList{QString::number(tipoPadrao(341))});
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), tipoPadrao(341));
        EXPECT_EQ(c<QLabel>("LblTipoCodigoBarraSicredi")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        // The label and the grid follow the type picked in the search; this type has eight rows.
        EXPECT_EQ(t.Q_Grid.RecordCount(), 8);
    });
}

} // namespace modalidade_sicredi_test
