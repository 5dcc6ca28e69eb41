// Copying a bar-code type with its layout to another bank: one new type that is not the
// default, new keys for every field, the destination checked, and nothing left behind
// by a copy that fails half-way.

#include "tests/modality/banco_fixture.h"
#include "tests/support/refused_writes.h"

#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"
#include "src/modality/copia_config_boleto.h"

#include <QTest>
#include <functional>

using namespace quira::modality;
using quira::modality::test::BancoFixture;
using quira::modality::test::kTipoPadraoItau;

namespace {

// Drives the copy dialog as a user would, then reads both tables back through SQL, so the screen
// and the stored rows are each checked. naCopia reaches the dialog through bank 341's types tab
// and hands it to the test's lambda, which types or searches the destination and presses B_OK.
// Once it returns, the tests count rows in TIPO_CODBAR and CONFIG_BOLETO, and campos turns a
// layout into one comparable string. CopiaQueFalha follows the same path with one insert refused.
class CopiaFixture : public BancoFixture {
protected:
    using BancoFixture::BancoFixture;

    // Opens the copy dialog from Itaú's types tab for its default type and runs `fn` on it.
    void naCopia(const std::function<void(TF_Copia_Config_Boleto &)> &fn)
    {
        naDetalhe(341, [&](TF_Banco_Detalhe &d) {
            d.PageControl1->setCurrentWidget(d.TabTipoCodBar);
            d.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", kTipoPadraoItau);
            naProximaTela([&] { d.b_copiaTpCodBar->click(); }, [&](vcl::TForm &f) {
                // The cast gives null for a form of another class. ASSERT_NE then leaves only this
                // lambda, so fn never gets a null dialog.
                auto *copia = qobject_cast<TF_Copia_Config_Boleto *>(&f);
                ASSERT_NE(copia, nullptr);
                fn(*copia);
            });
            // The types tab shows the type it showed before the copy.
            EXPECT_EQ(d.Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR")->AsInteger(), kTipoPadraoItau);
        });
    }
    // The condition is pasted after AND, so it must be an SQL test using the aliases T and C.
    // Sorting by TIPO before ORDEM puts a TIPO 1 field with ORDEM 1 after a TIPO 0 field with
    // ORDEM 2.
    QString campos(const QString &condicao)
    {
        QStringList linhas;
        db::TQuery q("Data_Base");
        q.SQL.SetText("SELECT C.CODIGO_BANCO, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO"
                      " FROM QUIRA_FIN.CONFIG_BOLETO C, QUIRA_FIN.TIPO_CODBAR T"
                      " WHERE T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR AND " + condicao
                      + " ORDER BY C.TIPO, C.ORDEM, C.NOME_CAMPO");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList valores;
            for (int i = 0; i < q.FieldCount(); ++i)
                valores << q.Fields[i]->AsString();
            linhas << valores.join('/');
        }
        return linhas.join('\n');
    }
};

} // namespace

TEST_F(CopiaFixture, ATypeOfThreeFieldsCopiedToBradescoBecomesOneTypeThatIsNotTheDefault)
{
    naCopia([&](TF_Copia_Config_Boleto &c) {
        EXPECT_EQ(c.lbBancoOrigem->text(), "341 - BANCO ITAU SA");
        EXPECT_EQ(c.lbTipoCodBar->text(), "801 - PADRAO ITAU");
        QStringList oferecidos;
        // The handler acts on the next form shown, so it must be registered before F3 opens the
        // search.
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            auto &query = quira::framework::F_PesquisaGlobal->Query;
            for (query.First(); !query.Eof(); query.Next())
                oferecidos << query.Fields[0]->AsString();
            ASSERT_TRUE(query.Locate("Código", 237));
            quira::framework::F_PesquisaGlobal->accept();
        });
        c.edtBanco->setFocus();
        QTest::keyClick(c.edtBanco, Qt::Key_F3);
        EXPECT_EQ(oferecidos, QStringList({"BANCO BRADESCO SA", "BANCO ITAU SA", "CAIXA ECONOMICA FEDERAL"}));
        EXPECT_EQ(c.edtBanco->Value(), 237);
        EXPECT_EQ(c.lbBancoDestino->text(), "BANCO BRADESCO SA");
        c.B_OK->click();
        EXPECT_FALSE(c.isVisible());
    });
    // With a count of 1, each MAX is that single row's own value, so one string pins the number of
    // types, the description and the default mark.
    EXPECT_EQ(db.value("SELECT COUNT(*) || '/' || MAX(DESCRICAO) || '/' || MAX(CODIGO_BARRA_PADRAO)"
                       " FROM QUIRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237")
                  .toString(),
              "1/PADRAO ITAU/0");
    EXPECT_EQ(campos("T.CODIGO_BANCO = 237"),
              "237/1/Banco/CODIGO_BANCO/1/3/0\n237/2/Valor/VALOR_DOCUMENTO/10/10/0\n237/1/Nosso número/NOSSO_NUMERO/11/6/1");
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 237"
                       " AND SEQUENCIAL_CONFIG_BOLETO IN (901, 902, 903)"),
              0);
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 801"), 3);
}

TEST_F(CopiaFixture, AnUnknownDestinationIsWarnedAboutAndTheDialogStays)
{
    naCopia([&](TF_Copia_Config_Boleto &c) {
        typeInto(c.edtBanco, "999");
        c.B_OK->click();
        EXPECT_EQ(c.lbBancoDestino->text(), "");
        EXPECT_TRUE(c.isVisible());
        EXPECT_TRUE(c.edtBanco->hasFocus());
        EXPECT_EQ(answerer.last().text, "Banco Destino informado (999) não encontrado !\r\nInforme um Banco válido!");
        EXPECT_EQ(answerer.last().caption, ".:: Advertência ::.");
    });
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.TIPO_CODBAR"), 2);
}

class CopiaQueFalha : public CopiaFixture {
protected:
    // Only fields with TIPO 1 are refused. The new type row and the TIPO 0 fields are accepted, so
    // the copy stops with work already begun.
    CopiaQueFalha() { quira::test::refuseWrites(db.database(), "INSERT", "QUIRA_FIN.CONFIG_BOLETO", "NEW.TIPO = 1", "Layout recusado"); }
};

TEST_F(CopiaQueFalha, ACopyThatFailsHalfWayLeavesBothTablesAsTheyWere)
{
    naCopia([&](TF_Copia_Config_Boleto &c) {
        typeInto(c.edtBanco, "237");
        c.B_OK->click();
        EXPECT_FALSE(c.isVisible());
    });
    ASSERT_GE(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.startsWith("Problemas ao Copiar Tipo. Processo Cancelado!\r\r"));
    EXPECT_TRUE(answerer.last().text.contains("Layout recusado"));
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.TIPO_CODBAR"), 2);
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.CONFIG_BOLETO"), 3);
    // The counts cannot tell whether the transaction was closed. One left open would carry into
    // later work on this connection.
    EXPECT_FALSE(db.database().InTransaction());
}
