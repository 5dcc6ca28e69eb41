// What the shown screen makes of the page decision: the sub-pages, panels and purposes
// of stored and new rows, the favoured party a new row takes from its title, the Itaú
// payer from the paying company, and the row left as stored when it is only looked at.

#include "tests/modality/modalidade_fixture.h"

#include "platform/db/query.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QAbstractButton>
#include <QLabel>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// Rows are inserted straight into the table, the modality screen is opened on them, and the tests
// then read which tabs and panels are shown and what the row's fields hold. Opening for edit lets
// the decision write to the row, while opening for view shows the same pages and leaves the row
// alone, so some tests open one stored row both ways. The checks run inside the lambda, while the
// screen is up, because the fixture drops unsaved changes before it closes the screen. For new
// rows the expected values come from the open title or from literals.
class DecisaoNaTela : public ModalidadeFixture {
protected:
    int linha(const QList<QPair<QString, QVariant>> &colunas) { return guardaLinha(kTituloFornecedor, colunas); }
    // Tests the widget's own hidden flag, not whether it is on screen, so a panel on a page that
    // is not the active one still counts as shown.
    bool visivel(const char *nome) { return !c(nome)->isHidden(); }
    // Asks whether the page has a tab to pick, which several pages can have at once; the page in
    // front is ActivePage.
    bool abaVisivel(const char *nome) { return c<vcl::TTabSheet>(nome)->TabVisible(); }
    QString titulo(const char *coluna) const { return dados.Q_TituloPagar.FieldByName(coluna)->AsString(); }

    // Everything a run of the decision may touch: tabs, panels, enables, captions, the row.
    QStringList retrato(Tela &t) const
    {
        // One string per named widget, then one per field, in a fixed order, so two snapshots
        // compare as lists. A shown, enabled panel pnlX gives "pnlXve"; hidden and disabled it
        // gives "pnlXhd".
        QStringList r;
        for (QWidget *w : t.findChildren<QWidget *>()) {
            if (w->objectName().isEmpty())
                continue;
            QString s = w->objectName() + (w->isHidden() ? u'h' : u'v') + (w->isEnabled() ? u'e' : u'd');
            if (auto *aba = qobject_cast<vcl::TTabSheet *>(w))
                s += aba->Caption() + (aba->TabVisible() ? u'T' : u't');
            else if (auto *rotulo = qobject_cast<QLabel *>(w))
                s += rotulo->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                s += b->isEnabled() ? u'E' : u'D';
            r << s;
        }
        // Fields are listed apart from the widgets, so a value the decision writes is caught even
        // when no control shows it.
        for (const auto &f : t.MainTable->Fields)
            r << f->FieldName() + u'=' + f->AsString();
        return r;
    }
};

} // namespace

TEST_F(DecisaoNaTela, SantanderShowsTheObservationOnlyForTheCodesThatSendIt)
{
    struct Caso {
        const char *codigo;
        bool observacao;
    };
    // Every code gets a row of its own with the same bank and amount, so the code alone decides
    // the panel: 01, 03 and 20 show it, 16 and 35 do not.
    for (const Caso &k : {Caso{"01", true}, Caso{"03", true}, Caso{"20", true}, Caso{"16", false}, Caso{"35", false}}) {
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", 33}, {"MODALIDADE_PAGAMENTO", k.codigo}, {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) { EXPECT_EQ(visivel("pnlObservacao"), k.observacao) << k.codigo; });
    }
}

TEST_F(DecisaoNaTela, BrasilBillsWithFgtsShowTheTaxPageTooAndWithoutItThePurposeBecomesOther)
{
    struct Caso {
        int fgts;
        bool tributo;
        const char *finalidade;
    };
    // Both rows are stored with purpose "20". With FGTS 1 the tax page joins the bills page and
    // "20" stays; with FGTS 0 the tax page is hidden and the purpose turns into "98".
    for (const Caso &k : {Caso{1, true, "20"}, Caso{0, false, "98"}}) {
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", 1},
                              {"MODALIDADE_PAGAMENTO", "11"},
                              {"DESCRICAO_MODALIDADE", "Pagamento de Contas e Tributos com Código de Barras"},
                              {"PAGAMENTO_FGTS", k.fgts},
                              {"FINALIDADE_DOC", "20"},
                              {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_TRUE(abaVisivel("TabDupBancariaBB")) << k.fgts;
            // The bills page stays in front even when the tax page is visible beside it.
            EXPECT_EQ(c<vcl::TPageControl>("pgFormaLancBB")->ActivePage(), c<vcl::TTabSheet>("TabDupBancariaBB"));
            EXPECT_EQ(abaVisivel("TabTributoBB"), k.tributo) << k.fgts;
            EXPECT_EQ(visivel("pnlFGTSBB"), k.fgts == 1);
            // The check box is there in both cases, since it is what turns FGTS on; only the panel
            // follows its value.
            EXPECT_TRUE(visivel("ckPagFGTSBB"));
            EXPECT_EQ(campo("FINALIDADE_DOC").toString(), k.finalidade) << k.fgts;
        });
        // The edit above was cancelled on closing, so the table still holds "20". Viewing hides or
        // shows the tax page in the same way but leaves "20" where the edit made it "98".
        naLinhaVista(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_EQ(abaVisivel("TabTributoBB"), k.tributo) << k.fgts;
            EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20") << k.fgts;
        });
    }
}

TEST_F(DecisaoNaTela, ItauTaxCodesShowTheirPanelsAndGpsShowsItsPaymentCode)
{
    struct Caso {
        const char *codigo, *exercicio;
        bool codigoPagamento, referencia, honorario, parcela;
    };
    // Columns follow Caso: payment code panel, reference, fees, instalment. Code 16 shows the
    // first two, 17 only the first, 18 none and 22 only the last two; the caption's date mask
    // changes with the code as well.
    const Caso casos[] = {{"16", "Exercício (DDMMAAAA)", true, true, false, false},
                          {"17", "Exercício (MMAAAA)", true, false, false, false},
                          {"18", "Exercício (DDMMAAAA)", false, false, false, false},
                          {"22", "Exercício (MMAAAA)", false, false, true, true}};
    for (const Caso &k : casos) {
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", k.codigo}, {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_TRUE(abaVisivel("TabTributoItau")) << k.codigo;
            EXPECT_EQ(c<QLabel>("lblExercicioItau")->text(), QString::fromUtf8(k.exercicio)) << k.codigo;
            EXPECT_EQ(visivel("pnlCodigoPagamento"), k.codigoPagamento) << k.codigo;
            EXPECT_EQ(visivel("pnlNumReferenciaItau"), k.referencia) << k.codigo;
            EXPECT_EQ(visivel("pnlHonorarioItau"), k.honorario) << k.codigo;
            EXPECT_EQ(visivel("pnlParcelaTributoItau"), k.parcela) << k.codigo;
        });
    }
}

TEST_F(DecisaoNaTela, APixPurposeThePayerPickedSurvivesAndOneOutsideTheGroupBecomesSuppliers)
{
    struct Caso {
        const char *antes, *depois;
    };
    // "30" is kept, "98" is replaced by "20", and a null antes stands for a row stored without any
    // purpose, which also gets "20".
    for (const Caso &k : {Caso{"30", "30"}, Caso{"98", "20"}, Caso{nullptr, "20"}}) {
        QList<QPair<QString, QVariant>> colunas{{"CODIGO_BANCO_MODALIDADE", 341},
                                                {"MODALIDADE_PAGAMENTO", "45"},
                                                {"VALOR", 10.0}};
        // For a null antes the column is left out of the INSERT altogether, so the screen meets a
        // purpose that was never set.
        if (k.antes)
            colunas.append(qMakePair(QStringLiteral("FINALIDADE_DOC"), QVariant(k.antes)));
        const int id = linha(colunas);
        // The first showing decides from the value inserted above, the second from the value the
        // first one saved. For "98" the second round must find "20" and keep it.
        for (int vez = 0; vez < 2; ++vez)
            naLinha(kTituloFornecedor, id, [&](Tela &t) {
                EXPECT_EQ(campo("FINALIDADE_DOC").toString(), k.depois) << k.depois;
                EXPECT_TRUE(abaVisivel("tbPIX"));
                EXPECT_FALSE(c("memoQRCode")->isEnabled());
                // The decision already ran on opening; this repeats it on its own result within
                // the same showing.
                t.MostraTabModalidade();
                EXPECT_EQ(campo("FINALIDADE_DOC").toString(), k.depois) << k.depois;
                // Stored as the second showing finds it.
                t.MainTable->Post();
                // Post alone leaves the change among the pending updates, which the fixture
                // cancels when the lambda returns. Without this line the second showing would read
                // the old purpose again.
                t.MainTable->ApplyUpdates();
            });
    }
}

TEST_F(DecisaoNaTela, ANewRowOfAPayeeTitleTakesThePayeesPartyAccountAndOwnPersonType)
{
    naNovaLinha(kTituloFavorecido, [&](Tela &) {
        // The bank code reaches the row when the box is left, so the tab has to come before any
        // field is read.
        digita(tela->DBEdit2, QStringLiteral("341"));
        tab();
        // The supplier is a company; the payee's account is a person's, and so is its CPF.
        EXPECT_EQ(titulo("TIPO_PESSOA_FORNECEDOR"), "J");
        EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").toString(), titulo("RAZAO_FAVORECIDO"));
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "F");
        EXPECT_EQ(campo("CNPJ_CPF_FAVORECIDO").toString(), titulo("CGC_FAVORECIDO"));
        // 237 is neither the bank typed above, 341, nor the one a supplier's title fills in, so it
        // can only come from the payee's account.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
        EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").toString(), "1234");
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").toString(), "98765");
        EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR").toString(), "4");
    });
}

TEST_F(DecisaoNaTela, AnItauRowTakesItsPayerFromThePayingCompanyAndItsDrawerFromTheFavoured)
{
    // The favoured party is stored and the payer and drawer are left out, so whatever the screen
    // shows for those two was filled in by the decision.
    const int id = linha({{"CODIGO_BANCO_MODALIDADE", 341},
                          {"MODALIDADE_PAGAMENTO", "01"},
                          {"RAZAO_SOCIAL_FAVORECIDO", "ACAO COMERCIO"},
                          {"TIPO_PESSOA_FAVORECIDO", "J"},
                          {"CNPJ_CPF_FAVORECIDO", "11.222.333/0001-81"},
                          {"VALOR", 10.0}});
    // The expected payer is read from the company table itself, so the test follows the demo data
    // instead of repeating its name and number.
    db::TQuery empresa(QStringLiteral("Data_Base"));
    empresa.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL, CNPJ, TIPO_PESSOA FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    empresa.Open();
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        ASSERT_TRUE(visivel("pnlFavorecidoItau"));
        EXPECT_EQ(campo("RAZAO_SOCIAL_PAGADOR").toString(), empresa.FieldByName("RAZAO_SOCIAL")->AsString());
        EXPECT_EQ(campo("CNPJ_CPF_PAGADOR").toString(), empresa.FieldByName("CNPJ")->AsString());
        EXPECT_EQ(campo("TIPO_PESSOA_PAGADOR").toString(), "J");
        // The drawer is copied from the favoured party of the same row, so these three values
        // match the ones inserted above.
        EXPECT_EQ(campo("RAZAO_SOCIAL_SACADOR").toString(), "ACAO COMERCIO");
        EXPECT_EQ(campo("CNPJ_CPF_SACADOR").toString(), "11.222.333/0001-81");
        EXPECT_EQ(campo("TIPO_PESSOA_SACADOR").toString(), "J");
    });
    // The edit above filled the payer but was cancelled, so the column is still null in the table;
    // viewing the row must leave it null.
    naLinhaVista(kTituloFornecedor, id, [&](Tela &) { EXPECT_TRUE(campo("RAZAO_SOCIAL_PAGADOR").isNull()); });
}

TEST_F(DecisaoNaTela, RunningTheDecisionAgainChangesNothing)
{
    struct Caso {
        int banco;
        const char *codigo;
    };
    // Five different banks with one code each, so the repeat is tried on the pages of each bank
    // and not just on one.
    for (const Caso &k : {Caso{341, "22"}, Caso{1, "11"}, Caso{33, "01"}, Caso{237, "30"}, Caso{745, "073"}}) {
        const int id = linha({{"CODIGO_BANCO_MODALIDADE", k.banco},
                              {"MODALIDADE_PAGAMENTO", k.codigo},
                              {"CODIGO_BANCO_FORNECEDOR", 341},
                              {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &t) {
            // Taken after opening, when the decision has already run once. The row is open for
            // edit, so a second run is free to write, and a field, caption or panel it flips makes
            // the lists differ.
            const QStringList antes = retrato(t);
            t.MostraTabModalidade();
            EXPECT_EQ(retrato(t), antes) << k.banco << " " << k.codigo;
        });
    }
}
