// The pages of Banrisul, Safra, Sofisa and SICOOB, whose modalities come from the bank's
// lookups: the sub-page each choice shows, the controls it prepares and, on a new row, the
// fields the clean-up clears and the defaults it writes; picked with the mouse.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QLabel>
#include <QLineEdit>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

using Colunas = std::vector<std::pair<const char *, QVariant>>;
using Flags = std::vector<std::pair<const char *, bool>>;

// What the tests need to reach one bank's page: the code typed as the paying bank, and the object
// names of its modality list and of its sub-page control. The names are looked up at run time, so
// a control renamed on the screen must be renamed here too.
struct Banco {
    const char *codigo, *lista, *subPaginas;
};
const Banco kBanrisul{"41", "cmbBanrisulModalidade", "pgcBanrisulTipoDocumentos"};
const Banco kSafra{"422", "cmbSafraModalidade", "pgcSafraTipoDocumentos"};
const Banco kSofisa{"637", "cmbSofisaModalidade", "pgcSofisaTipoDocumentos"};
const Banco kSicoob{"756", "DBLkC_ModalidadeSicoob", "PgCSicoob"};

class BancosConsulta : public ModalidadeFixture {
protected:
    // The entry is picked by its visible text. It goes through UTF-8 because many entries carry
    // accents.
    void escolhe(const Banco &b, const char *entrada) { escolheNaLista(c(b.lista), QString::fromUtf8(entrada)); }
    // Compares the current row with the expected columns; a column left out of the list is not
    // checked. A null expected value means the column must be NULL. Other values are compared as
    // text, so the number 2 matches "2", but "1" does not match "01".
    void confere(const Colunas &colunas, const std::string &caso)
    {
        for (const auto &[nome, valor] : colunas) {
            const QVariant v = campo(nome);
            // NULL has its own branch because a null value turns into an empty text, and a text
            // comparison could not tell it from an empty string.
            if (valor.isNull())
                EXPECT_TRUE(v.isNull()) << caso << " " << nome << " = " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString(), valor.toString()) << caso << " " << nome;
        }
    }
    // Qt reports a control as disabled when its parent is disabled too, so false here may come
    // from the panel around it.
    void confereHabilitados(const Flags &flags, const std::string &caso)
    {
        for (const auto &[nome, valor] : flags)
            EXPECT_EQ(c(nome)->isEnabled(), valor) << caso << " " << nome;
    }
};

} // namespace

TEST_F(BancosConsulta, EachGroupOfANewRowShowsItsSubPageAndWritesItsDefaults)
{
    const QVariant nulo;
    // One choice on a new row and what it must leave behind. The members from `legendaDe` on have
    // defaults, so a row of the table may stop after its flags.
    struct Caso {
        Banco banco;
        const char *entrada;
        const char *aba;  // nullptr: the whole sub-page control hidden
        Colunas colunas;
        Flags habilitados;
        // The control whose caption the choice changes, and that caption. A null `legendaDe` skips
        // the check.
        const char *legendaDe = nullptr, *legenda = nullptr;
        // The edit of the tax period and the length it must accept, which follows the mask in the
        // caption: DDMMAAAA gives 8, MMAAAA gives 6.
        const char *exercicio = nullptr;
        int tamanho = 0;
    };
    // Where the entry itself settles the chamber, as with Sofisa's "DOC" and 700, the chamber
    // radio is locked. Where it leaves the chamber open, as with "Cartão Salário", the column is
    // NULL and the radio stays enabled for the clerk. The same kind of entry may differ by bank: a
    // title of another bank gets FINALIDADE_DOC "3" at Banrisul and NULL at Safra.
    const Caso casos[] = {
        // The set-up leaves "10" without a chamber; the clean-up that follows gives it TED.
        {kBanrisul, "Ordem de Pagamento / Recibo", "tabBanrisulContaCorrente",
         {{"MODALIDADE_PAGAMENTO", "10"}, {"CODIGO_COMPENSACAO", "018"}, {"FINALIDADE_DOC", "20"},
          {"FINALIDADE_TED", "5"}, {"COMP_TIPO_SERVICO", "01"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"},
          {"TIPO_CONTRIBUINTE", nulo}},
         {{"rgpBanrisulCamaraCompensacao", false}, {"pnlBanrisulPix", false}}},
        // "05" has no clean-up group: the set-up's DOC stays. The person type is that of
        // the supplier's CNPJ.
        {kBanrisul, "Crédito em Conta Poupança", "tabBanrisulContaCorrente",
         {{"CODIGO_COMPENSACAO", "700"}, {"TIPO_PESSOA_FAVORECIDO", "J"}},
         {{"rgpBanrisulCamaraCompensacao", false}}},
        {kBanrisul, "Crédito em Conta Corrente", "tabBanrisulContaCorrente",
         {{"CODIGO_COMPENSACAO", nulo}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         {{"rgpBanrisulCamaraCompensacao", true}, {"btnBanrisulBancoFornecedor", true}}},
        {kBanrisul, "Pagamento de Títulos de Outros Bancos", "tabBanrisulTT",
         {{"FINALIDADE_DOC", "3"}, {"CODIGO_COMPENSACAO", nulo}, {"FINALIDADE_TED", nulo}},
         {}},
        {kBanrisul, "Pagamento de Contas e Tributos com Código de Barras", "tabBanrisulContasTributosComCodigoBarras",
         {{"TIPO_CONTRIBUINTE", 2}},
         {}},
        {kBanrisul, "Tributo - DARF Simples", "tabBanrisulTributo",
         {{"FINALIDADE_DOC", "3"}, {"CODIGO_COMPENSACAO", nulo}},
         {},
         "LblExercicioBanrisul", "Exercício (DDMMAAAA)", "edtExercicioBanrisul", 8},
        {kSofisa, "DOC", "tabSofisaContaCorrente",
         {{"CODIGO_COMPENSACAO", "700"}, {"FINALIDADE_DOC", "20"}},
         {{"rgpSofisaCamaraCompensacao", false}}},
        {kSofisa, "Cartão Salário", "tabSofisaContaCorrente",
         {{"CODIGO_COMPENSACAO", nulo}},
         {{"rgpSofisaCamaraCompensacao", true}}},
        {kSofisa, "Tributo - Pagamento com Autenticação", "tabSofisaTributo",
         {{"MODALIDADE_PAGAMENTO", "20"}, {"FINALIDADE_DOC", "3"}},
         {},
         "LblExercicioSofisa", "Exercício (MMAAAA)", "edtExercicioSofisa", 6},
        {kSofisa, "Pix QR-CODE", "tabSofisaPIX",
         {{"FINALIDADE_DOC", "01"}, {"TIPO_CHAVE", nulo}, {"CHAVE_PIX", nulo}, {"CODIGO_BANCO_FORNECEDOR", nulo}},
         {{"ckb_Sofisa_tipo_chave_pix", false}, {"edt_Sofisa_chave_pix", false}, {"edt_sofisa_pix_qrcode", true}}},
        // A code in no group: only the clean-up's first step (the person type of the
        // supplier's CNPJ).
        {kSofisa, "Cadastro de Favorecidos", nullptr,
         {{"MODALIDADE_PAGAMENTO", "99"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"TIPO_CONTRIBUINTE", 2},
          {"CODIGO_COMPENSACAO", nulo}},
         {}},
        {kSafra, "TED", "tabSafraContaCorrente",
         {{"CODIGO_COMPENSACAO", "02"}, {"TIPO_DOCUMENTO", "OUT"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         {{"rgpSafraCamaraCompensacao", false}},
         "tabSafraContaCorrente", "DOC / TED / Crédito em Conta"},
        {kSafra, "Cheque Administrativo", "tabSafraContaCorrente",
         {{"MODALIDADE_PAGAMENTO", "CHQ"}},
         {},
         "tabSafraContaCorrente", "Cheque Administrativo"},
        {kSafra, "Cobrança de Outros Bancos", "tabSafraTitulo",
         {{"FINALIDADE_DOC", nulo}, {"CODIGO_COMPENSACAO", nulo}, {"TIPO_DOCUMENTO", "OUT"}},
         {},
         "tabSafraTitulo", "Liquidação de cobrança"},
        {kSicoob, "TED - Mesma Titularidade", "TbSCreditoCCSicoob",
         {{"CODIGO_COMPENSACAO", "018"}, {"FINALIDADE_TED", "5"}},
         {{"cxDBRadioGroup28", false}}},
        {kSicoob, "Tributo - DARF Normal", "TbSTributoSicoob",
         {{"FINALIDADE_DOC", "3"}},
         {},
         "LblExercicioSicoob", "Exercício (DDMMAAAA)", "DBEditExercicioSicoob", 8},
    };
    for (const Caso &k : casos) {
        // Each case has a new row of its own, so no default written by one entry can pass for the
        // work of the next.
        naNovaLinhaDoBanco(k.banco.codigo, [&](Tela &) {
            escolhe(k.banco, k.entrada);
            const std::string caso = std::string(k.banco.codigo) + " " + k.entrada;
            auto *pc = c<vcl::TPageControl>(k.banco.subPaginas);
            // "Cadastro de Favorecidos" is the case with no page: the control itself must be
            // hidden, and its active page is then not looked at.
            EXPECT_EQ(pc->isVisible(), k.aba != nullptr) << caso;
            if (k.aba) {
                EXPECT_EQ(pc->ActivePage(), c<vcl::TTabSheet>(k.aba)) << caso;
            }
            confere(k.colunas, caso);
            confereHabilitados(k.habilitados, caso);
            if (k.legendaDe) {
                QWidget *w = c(k.legendaDe);
                // The caption sits on a tab sheet for Safra and on a label for the other banks,
                // and the two are read differently. A new case must name one of these two kinds,
                // as the second cast is used without a check.
                const QString texto = qobject_cast<vcl::TTabSheet *>(w) ? qobject_cast<vcl::TTabSheet *>(w)->Caption()
                                                                         : qobject_cast<QLabel *>(w)->text();
                EXPECT_EQ(texto, QString::fromUtf8(k.legenda)) << caso;
            }
            if (k.exercicio) {
                EXPECT_EQ(c<QLineEdit>(k.exercicio)->maxLength(), k.tamanho) << caso;
            }
        });
    }
}

TEST_F(BancosConsulta, TheTaxSubPageShowsTheReferenceAndPaymentCodeOnlyForDarfAndGps)
{
    struct Caso {
        const char *entrada;
        bool mostra;
    };
    // DARF Simples is the counter-example: it is a tax too and opens the tax sub-page, yet it must
    // hide the reference and the payment code.
    for (const Caso &k : {Caso{"Tributo - DARF Normal", true}, Caso{"Tributo - GPS (Guia da Previdência Social)", true},
                          Caso{"Tributo - DARF Simples", false}}) {
        naNovaLinhaDoBanco("41", [&](Tela &) {
            escolhe(kBanrisul, k.entrada);
            // The button goes with its edit: left visible alone it would offer a search for a code
            // that cannot be seen.
            for (const char *n : {"edtBanrisulTributoNumeroReferencia", "edtBanrisulTributoCodPagamento",
                                  "btnBanrisulTributoCodPagamento"})
                EXPECT_EQ(c(n)->isVisible(), k.mostra) << k.entrada << " " << n;
            // The payee's panel stays hidden for the three taxes, whatever the fields above do.
            EXPECT_FALSE(c("PnlBanrisulFavorecido")->isVisible()) << k.entrada;
        });
    }
}

TEST_F(BancosConsulta, AStoredRowGetsItsChamberFromTheSetUpAndNoCleanUp)
{
    struct Caso {
        Banco banco;
        const char *entrada, *compensacao;
    };
    // Each entry differs from the stored "Crédito em Conta Corrente", so the choice is a real
    // change of modality.
    for (const Caso &k : {Caso{kSicoob, "DOC", "700"}, Caso{kSofisa, "DOC", "700"},
                          Caso{kSofisa, "TED - Outra Titularidade", "018"}}) {
        // The stored purpose "11" and contributor 1 are not the defaults a new row gets: Sofisa's
        // "DOC" writes "20" there, and 2 is the contributor seen on new rows. A clean-up run by
        // mistake would therefore show. No chamber is stored, so the one found later can come only
        // from the choice.
        const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", QString::fromLatin1(k.banco.codigo)},
                                                       {"MODALIDADE_PAGAMENTO", "01"},
                                                       {"DESCRICAO_MODALIDADE", "Crédito em Conta Corrente"},
                                                       {"FINALIDADE_DOC", "11"},
                                                       {"TIPO_CONTRIBUINTE", 1},
                                                       {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            escolhe(k.banco, k.entrada);
            const std::string caso = std::string(k.banco.codigo) + " " + k.entrada;
            // The chamber is new while the other two columns are as stored: the set-up ran and the
            // clean-up did not.
            confere({{"CODIGO_COMPENSACAO", k.compensacao}, {"FINALIDADE_DOC", "11"}, {"TIPO_CONTRIBUINTE", 1}}, caso);
        });
    }
}

TEST_F(BancosConsulta, SafraKeepsTheDocumentTypeAndOccurrenceTheRowHolds)
{
    // "NF" and "03" are chosen to differ from the "OUT" and "01" that TED writes on a new row, so
    // an overwritten value cannot go unnoticed.
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 422},
                                                   {"MODALIDADE_PAGAMENTO", "CC"},
                                                   {"DESCRICAO_MODALIDADE", "Crédito em Conta Corrente"},
                                                   {"TIPO_DOCUMENTO", "NF"},
                                                   {"INDICATIVO_FORMA_PAGAMENTO", "03"},
                                                   {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        // The radio already shows the row's "NF", its second item, before an entry is chosen.
        EXPECT_EQ(c<vcl::TRadioGroup>("rgSafraTipoDocumento")->itemIndex(), 1);
        // Both entries are chosen one after the other on the same screen, so the values must
        // outlast two changes, not just one.
        for (const char *entrada : {"DOC", "TED"}) {
            escolhe(kSafra, entrada);
            confere({{"TIPO_DOCUMENTO", "NF"}, {"INDICATIVO_FORMA_PAGAMENTO", "03"}}, entrada);
            // Items count from zero: the stored "03" is item 2. The radio must agree with the
            // column, or the clerk would see another occurrence than the one held.
            EXPECT_EQ(c<vcl::TRadioGroup>("rgSafraCodigoOcorrencia")->itemIndex(), 2) << entrada;
        }
        // TED was the last choice and its chamber is in the row, which proves that the entries did
        // take effect while the two columns were kept.
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), "02");
    });
}

TEST_F(BancosConsulta, TheBarCodeTypeSurvivesAChangeBetweenCreditCodesOnly)
{
    // `mantem` covers the column and both labels together: they are kept or cleared as one.
    struct Caso {
        const char *antes;  // nullptr: the first choice on the screen
        bool mantem;
    };
    // All three end in "Crédito em Conta Corrente" and differ only in what came before. Coming
    // from a title clears the bar-code type, coming from another credit code keeps it, and so does
    // having no earlier choice.
    const Caso casos[] = {{"Liquidação de Títulos do Próprio Banco", false}, {"TED - Outra Titularidade", true},
                          {nullptr, true}};
    for (const Caso &k : casos) {
        naNovaLinhaDoBanco("41", [&](Tela &t) {
            if (k.antes)
                escolhe(kBanrisul, k.antes);
            // Set after the first choice and before the second, so that only the second can clear
            // them. The labels are given texts by hand because an empty label could not show
            // whether it was cleared.
            t.MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsInteger(7);
            c<QLabel>("LblBancoFornBanrisul")->setText(QStringLiteral("BANCO ITAU SA"));
            c<QLabel>("LblTipoCodigoBarraBanrisul")->setText(QStringLiteral("PADRAO"));
            escolhe(kBanrisul, "Crédito em Conta Corrente");
            const std::string caso = k.antes ? k.antes : "first";
            EXPECT_EQ(campo("ID_TIPO_CODBAR").isNull(), !k.mantem) << caso;
            // The labels must go with the column: a name left on the screen would describe a type
            // the row no longer holds.
            EXPECT_EQ(c<QLabel>("LblBancoFornBanrisul")->text().isEmpty(), !k.mantem) << caso;
            EXPECT_EQ(c<QLabel>("LblTipoCodigoBarraBanrisul")->text().isEmpty(), !k.mantem) << caso;
            // The new code is in force in each case, so a kept type is not the result of a choice
            // that was ignored.
            EXPECT_EQ(t.V_ModalidadePagamento, "01") << caso;
        });
    }
}

TEST_F(BancosConsulta, ABanrisulPixRowKeepsTheAccountOnlyForBankDetails)
{
    struct Caso {
        // The column holds the item's position plus one in two digits: item 4 is stored as "05"
        // and item 1 as "02".
        int tipo;  // item of the key kind radio
        bool mantem;
    };
    for (const Caso &k : {Caso{4, true}, Caso{1, false}}) {
        naNovaLinhaDoBanco("41", [&](Tela &t) {
            escolhe(kBanrisul, "Transferências via PIX");
            // The first showing takes the supplier's key.
            confere({{"CODIGO_COMPENSACAO", "009"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"}},
                    "first");
            // The clerk's own choice of key kind comes after the first showing, which had set "02"
            // from the supplier's key.
            clica(t.controle<vcl::TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->button(k.tipo));
            digita(c("edtBanrisulContaCorrenteFornecedor"), QStringLiteral("12345"));
            // Leaving the edit hands the account to the row; the second choice below then finds it
            // there to keep or to clear.
            tab();
            // Choosing the entry that is already chosen runs the clean-up again, now with the key
            // kind and the account the clerk gave.
            escolhe(kBanrisul, "Transferências via PIX");
            const std::string caso = std::to_string(k.tipo);
            if (k.mantem)
                confere({{"CONTA_CORRENTE_FORNECEDOR", 12345}, {"TIPO_CHAVE", "05"},
                         {"CHAVE_PIX", "financeiro@acao.com.br"}},
                        caso);
            else
                confere({{"CONTA_CORRENTE_FORNECEDOR", QVariant()}, {"TIPO_CHAVE", "02"},
                         {"CHAVE_PIX", "financeiro@acao.com.br"}},
                        caso);
            confere({{"CODIGO_COMPENSACAO", "009"}}, caso);
            // The Pix panel is open for this entry, whereas "Ordem de Pagamento / Recibo" locks
            // it.
            EXPECT_TRUE(c("pnlBanrisulPix")->isEnabled()) << caso;
        });
    }
}

TEST_F(BancosConsulta, SofisaPixKeepsAPurposeOfItsGroupAndGivesAnyOtherTheFirst)
{
    struct Caso {
        // A QVariant rather than a text, so that a row without a purpose can be stored as NULL.
        QVariant guardada;
        const char *esperada;
    };
    // "06" belongs to the Pix purposes and stays. "20", which "DOC" writes on a new row, does not
    // belong and becomes "01", as does NULL.
    for (const Caso &k : {Caso{"06", "06"}, Caso{"20", "01"}, Caso{QVariant(), "01"}}) {
        const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 637},
                                                       {"MODALIDADE_PAGAMENTO", "47"},
                                                       {"DESCRICAO_MODALIDADE", "Pix QR-CODE"},
                                                       {"FINALIDADE_DOC", k.guardada},
                                                       {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            // The row was stored as "Pix QR-CODE", so this is a change between two Pix entries, on
            // a stored row.
            escolhe(kSofisa, "Pix Transferência");
            EXPECT_EQ(campo("FINALIDADE_DOC").toString(), k.esperada) << k.guardada.toString().toStdString();
            // The reverse of "Pix QR-CODE": a transfer needs the key, so its edit opens and the
            // one for the QR code closes.
            EXPECT_TRUE(c("edt_Sofisa_chave_pix")->isEnabled());
            EXPECT_FALSE(c("edt_sofisa_pix_qrcode")->isEnabled());
        });
    }
}

TEST_F(BancosConsulta, ARowOnlyLookedAtIsShownAndNotWritten)
{
    // Stored without a chamber or a document type, the two columns that choosing TED on a new row
    // fills with "02" and "OUT".
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 422},
                                                   {"MODALIDADE_PAGAMENTO", "TED"},
                                                   {"DESCRICAO_MODALIDADE", "TED"},
                                                   {"VALOR", 10.0}});
    naLinhaVista(kTituloFornecedor, id, [&](Tela &t) {
        EXPECT_EQ(c<vcl::TPageControl>("pgcSafraTipoDocumentos")->ActivePage(), c<vcl::TTabSheet>("tabSafraContaCorrente"));
        // The screen is prepared as for a chosen TED, with its sub-page in front and the chamber
        // locked, although no entry was picked here.
        EXPECT_FALSE(c("rgpSafraCamaraCompensacao")->isEnabled());
        // The table must still be browsing: a default written while showing the row would have
        // needed an edit, and a clerk who only looked would leave a changed row.
        EXPECT_EQ(t.MainTable->State(), db::dsBrowse);
        // The NULLs are still there, so the set-up showed the row without filling it in.
        confere({{"CODIGO_COMPENSACAO", QVariant()}, {"TIPO_DOCUMENTO", QVariant()}}, "vista");
    });
}
