// The bar-code types tab, the type screen and the layout-field screen: one default type
// a bank, a new field's kind and order, the names a layout may fill, the grouping of the
// layout, and deleting a type with its fields.

#include "tests/modality/banco_fixture.h"

#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"
#include "src/modality/config_boleto.h"
#include "src/modality/tipo_codbar.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace quira::modality;
using quira::modality::test::BancoFixture;
using quira::modality::test::kOutroTipoItau;
using quira::modality::test::kTipoPadraoItau;

namespace {

// The helpers nest like the screens do: noTipo works inside nosTipos, and noNovoCampo needs the
// type screen that noTipo hands over. Each runs its function while its screen is open, so what a
// test stores is best read from the database after the outermost helper has returned.
class TiposFixture : public BancoFixture {
protected:
    // Runs `fn` on Itaú's detail screen, on its types tab, the type `tipo` current.
    void nosTipos(int tipo, const std::function<void(TF_Banco_Detalhe &)> &fn)
    {
        naDetalhe(341, [&](TF_Banco_Detalhe &d) {
            d.PageControl1->setCurrentWidget(d.TabTipoCodBar);
            // A tipo of 0 leaves the tab on whichever type it opened with.
            if (tipo)
                d.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", tipo);
            fn(d);
        });
    }
    // Runs `fn` on the type screen opened by "Modifica" for the type `tipo`.
    void noTipo(int tipo, const std::function<void(TF_TipoCodBar &)> &fn)
    {
        nosTipos(tipo, [&](TF_Banco_Detalhe &d) {
            // F_TipoCodBar is read inside the second function, which runs once the click has
            // brought the screen up.
            naProximaTela([&] { d.bt_ModificaTpCodBar->click(); }, [&](vcl::TForm &) { fn(*d.F_TipoCodBar); });
        });
    }
    // Runs `fn` on the field screen opened by "Adiciona" of the type screen.
    void noNovoCampo(TF_TipoCodBar &t, const std::function<void(TF_Config_Boleto &)> &fn)
    {
        naProximaTela([&] { t.bt_Adiciona->click(); }, [&](vcl::TForm &) { fn(*t.F_Config_Boleto); });
    }
    // Counts the fields stored for the type in the database, whatever their kind and whatever a
    // grid shows.
    int campos(int tipo)
    {
        return db.count(QStringLiteral("SELECT 1 FROM QUIRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1").arg(tipo));
    }
    // Reads the stored default flag; a null flag comes back as 0, like an unticked one.
    int padrao(int tipo)
    {
        return db.value(QStringLiteral("SELECT CODIGO_BARRA_PADRAO FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1")
                            .arg(tipo))
            .toInt();
    }
};

} // namespace

// A refused save must leave the screen open and the stored flag at 0. The bank's own default type,
// ticked again, must not be taken for a second default.
TEST_F(TiposFixture, ASecondDefaultTypeOfTheBankIsRefusedTheDefaultTickedAgainIsSaved)
{
    noTipo(kOutroTipoItau, [&](TF_TipoCodBar &t) {
        t.DBCheckBox1->click();
        t.B_Grava->click();
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(answerer.last().text,
                  "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
        EXPECT_EQ(answerer.last().caption, ".:: Informação ::.");
    });
    EXPECT_EQ(padrao(kOutroTipoItau), 0);

    // Drops the refusal, so that the count of 0 further down speaks only for the second save.
    answerer.clear();
    noTipo(kTipoPadraoItau, [&](TF_TipoCodBar &t) {
        EXPECT_TRUE(t.DBCheckBox1->isChecked());
        // Two clicks take the tick off and put it back: the value is the same as before, but the
        // box has been used.
        t.DBCheckBox1->click();
        t.DBCheckBox1->click();
        // The new description gives the save something to write that can be read back afterwards.
        typeInto(t.DBEdit2, "PADRAO ITAU 2");
        t.B_Grava->click();
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_EQ(padrao(kTipoPadraoItau), 1);
    // The key is written out as 801 here, so it has to follow kTipoPadraoItau if that ever
    // changes.
    EXPECT_EQ(db.value("SELECT DESCRICAO FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 801").toString(),
              "PADRAO ITAU 2");
}

TEST_F(TiposFixture, TheLayoutIsGroupedByKindWithEveryGroupOpen)
{
    noTipo(kTipoPadraoItau, [&](TF_TipoCodBar &t) {
        // The checks below read groups 0 and 1, so the test stops here if there are not two.
        ASSERT_EQ(t.cxGrid1->groupCount(), 2);
        EXPECT_EQ(t.cxGrid1->groupText(0), "Código Barra");
        EXPECT_EQ(t.cxGrid1->groupText(1), "Linha Digitável");
        EXPECT_TRUE(t.cxGrid1->groupExpanded(0));
        EXPECT_TRUE(t.cxGrid1->groupExpanded(1));
        // Each row gives order, field name, description, position and size: the value is the
        // second field, starting at position 10 and 10 long. The order starts again at 1 in the
        // other group.
        EXPECT_EQ(t.cxGrid1->groupRows(0),
                  (std::vector<QStringList>{{"1", "CODIGO_BANCO", "Banco", "1", "3"},
                                            {"2", "VALOR_DOCUMENTO", "Valor", "10", "10"}}));
        EXPECT_EQ(t.cxGrid1->groupRows(1), (std::vector<QStringList>{{"1", "NOSSO_NUMERO", "Nosso número", "11", "6"}}));
    });
}

// The type has two bar-code fields and one of the other kind. The new field gets order 3 and not
// 4, because only fields of its own kind are counted.
TEST_F(TiposFixture, ANewFieldIsABarCodeFieldAfterTheTypesOtherBarCodeFields)
{
    noTipo(kTipoPadraoItau, [&](TF_TipoCodBar &t) {
        noNovoCampo(t, [&](TF_Config_Boleto &c) {
            EXPECT_TRUE(c.DBEdit2->hasFocus());
            EXPECT_EQ(c.DBEdit1->text(), "3");
            EXPECT_EQ(c.DBRadioGroup1->itemIndex(), 0);
            typeInto(c.DBEdit2, "CARTEIRA");
            // Leaving the name copies it into the description, which is still empty at this point.
            tab();
            EXPECT_EQ(c.DBEdit3->text(), "CARTEIRA");
            typeInto(c.DBEdit4, "20");
            typeInto(c.DBEdit5, "3");
            c.B_Grava->click();
        });
        // The grid of the type screen must show the third row as soon as the field screen has
        // closed, without being opened again.
        EXPECT_EQ(t.cxGrid1->groupRows(0).size(), 3u);
    });
    // Joins five columns into one string, so a single comparison covers order 3, kind 0,
    // description, position 20 and size 3.
    EXPECT_EQ(db.value("SELECT ORDEM || '/' || TIPO || '/' || DESCRICAO || '/' || POSICAO || '/' || TAMANHO"
                       " FROM QUIRA_FIN.CONFIG_BOLETO WHERE NOME_CAMPO = 'CARTEIRA'")
                  .toString(),
              "3/0/CARTEIRA/20/3");
}

TEST_F(TiposFixture, AFieldMustNameAColumnOfTheModalityRowLetterForLetterAndNotItsKey)
{
    // The three refusals differ: the first name is wrong only in its letter case, the second is a
    // real column but the row's key, the third is no column at all. The accepted name stands last
    // because it leaves a stored field behind, and the refused ones expect a count of 0.
    const std::pair<const char *, bool> casos[] = {
        {"valor_documento", false}, {"ID_TITULO_PAGAR_MODALIDADE", false}, {"NAO_EXISTE", false},
        {"VALOR_DOCUMENTO", true}};
    for (const auto &[nome, aceito] : casos) {
        answerer.clear();
        noTipo(kOutroTipoItau, [&](TF_TipoCodBar &t) {
            noNovoCampo(t, [&](TF_Config_Boleto &c) {
                typeInto(c.DBEdit2, nome);
                typeInto(c.DBEdit4, "1");
                typeInto(c.DBEdit5, "2");
                c.B_Grava->click();
                // A refused save keeps the field screen open, an accepted one closes it.
                EXPECT_EQ(c.isVisible(), !aceito) << nome;
            });
        });
        EXPECT_EQ(campos(kOutroTipoItau), aceito ? 1 : 0) << nome;
        if (!aceito) {
            // Only the first box is checked, as leaving the refused field and its type may raise
            // further questions.
            ASSERT_GE(answerer.count(), 1);
            EXPECT_EQ(answerer.boxes()[0].text, "Nome de Campo Inválido!") << nome;
            EXPECT_EQ(answerer.boxes()[0].type, vcl::MsgType::Error);
        }
    }
}

TEST_F(TiposFixture, TheFieldSearchListsTheModalityColumnsWithoutItsKeys)
{
    noTipo(kTipoPadraoItau, [&](TF_TipoCodBar &t) {
        noNovoCampo(t, [&](TF_Config_Boleto &c) {
            QStringList oferecidos;
            QString titulo;
            // The function is registered before F3 is pressed, because the search is read and
            // answered while it is showing. It fills the two variables outside it, which are
            // checked once the key press has returned.
            vcl::TForm::whenNextShown([&](vcl::TForm *) {
                auto &query = quira::framework::F_PesquisaGlobal->Query;
                titulo = query.Fields[0]->FieldName();
                for (query.First(); !query.Eof(); query.Next())
                    oferecidos << query.Fields[0]->AsString();
                // The loop has run the query past its last row, so the wanted row must be found
                // again before accept.
                query.Locate("Nome do Campo", "NOSSO_NUMERO");
                quira::framework::F_PesquisaGlobal->accept();
            });
            QTest::keyClick(c.DBEdit2, Qt::Key_F3);
            EXPECT_EQ(titulo, "Nome do Campo");
            EXPECT_TRUE(oferecidos.contains("VALOR_DOCUMENTO"));
            EXPECT_TRUE(oferecidos.contains("CODIGO_BANCO"));
            // Names that must not be offered; the first of them is also refused when it is typed
            // by hand.
            for (const char *chave : {"ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "MODALIDADE_PAGAMENTO"})
                EXPECT_FALSE(oferecidos.contains(chave)) << chave;
            EXPECT_EQ(c.DBEdit2->text(), "NOSSO_NUMERO");
            // A name picked in the search fills the description at once, with no Tab in between.
            EXPECT_EQ(c.DBEdit3->text(), "NOSSO_NUMERO");
        });
    });
}

TEST_F(TiposFixture, DeletingATypeAsksTwiceAndOnlyBothYesesRemoveTypeAndFields)
{
    struct Caso {
        std::vector<int> respostas;
        bool removido;
    };
    // A No to the first question ends the matter, so that case has a single reply. The case that
    // deletes comes last, since the others need the type and its fields still there.
    for (const Caso &caso : {Caso{{vcl::mrNo}, false}, Caso{{vcl::mrYes, vcl::mrNo}, false},
                             Caso{{vcl::mrYes, vcl::mrYes}, true}}) {
        answerer.clear();
        nosTipos(kTipoPadraoItau, [&](TF_Banco_Detalhe &d) {
            // The replies are queued in the order of the questions, and before the click that asks
            // them.
            for (int r : caso.respostas)
                answerer.reply(r);
            d.bt_ExcluirTpCodBar->click();
            EXPECT_EQ(answerer.boxes()[0].text,
                      "Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?");
            EXPECT_EQ(answerer.boxes()[0].caption, ".:: Confirmação ::.");
            // The second question exists only where the first was answered with Yes.
            if (caso.respostas.size() > 1) {
                EXPECT_EQ(answerer.boxes()[1].text, "Deseja excluir registro?");
            }
            EXPECT_EQ(answerer.count(), int(caso.respostas.size()));
            // Whatever the answers, the bank's own row must still be in edit on the detail screen.
            EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        });
        EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 801"), caso.removido ? 0 : 1);
        // The type starts with three fields, two of the bar code and one of the typed line, and a
        // No must leave all three.
        EXPECT_EQ(campos(kTipoPadraoItau), caso.removido ? 0 : 3);
    }
}

// Bank 237 has no types here. Each button must raise one warning and nothing else, so the two
// boxes follow the order of the clicks.
TEST_F(TiposFixture, DeletingOrCopyingWithNoTypeListedOnlyWarns)
{
    naDetalhe(237, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabTipoCodBar);
        d.bt_ExcluirTpCodBar->click();
        d.b_copiaTpCodBar->click();
    });
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.boxes()[0].text, "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!");
    EXPECT_EQ(answerer.boxes()[1].text, "Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!");
    EXPECT_EQ(answerer.boxes()[1].caption, ".:: Advertência ::.");
}

TEST_F(TiposFixture, TheDefaultTypeIsWrittenInBlue)
{
    // The other type is made current, so the blue of the first row belongs to the default type and
    // not to the selected one.
    nosTipos(kOutroTipoItau, [&](TF_Banco_Detalhe &d) {
        auto *model = d.DBGrid1->model();
        ASSERT_EQ(model->rowCount(), 2);
        d.PageControl1->setFocus();
        EXPECT_EQ(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        EXPECT_EQ(model->data(model->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    });
}
