// A utility bill and a boleto on the Itaú page, as a clerk enters them from paper: the
// bill's typed line after a boleto was cut, split by the bill's own rule, saved and
// opened again whole; the example boleto of Itaú's manual, refused while its code is not
// cut, cut by the layout of its own bank when the bank box names another, which the
// clerk is told at once; "Limpar" taking with the code what it cut.

#include "tests/modality/codigos_exemplo.h"
#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// What Itaú's layout cuts out of a boleto.
const char *const kPartesDoBoleto[] = {"CODIGO_BANCO", "MOEDA",        "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO",
                                       "VALOR_DOCUMENTO", "CARTEIRA", "NOSSO_NUMERO",        "CAMPO_LIVRE"};

const QString kNaoAplicado = QStringLiteral(
    "Atenção! O código de barras do boleto ainda não foi aplicado.\rTecle Enter no código para que o leiaute do "
    "banco o corte nos campos do pagamento.");
const QString kSemCodigo = QStringLiteral(
    "Atenção! O boleto não tem código de barras.\rInforme o código de barras ou a linha digitável e tecle Enter para "
    "aplicá-lo.");
// What the screen tells of the manual's Itaú code typed under another bank.
QString outroBanco(const char *informado)
{
    return QStringLiteral("Atenção! O código de barras é de um boleto do banco 341 - BANCO ITAU SA, e não do banco "
                          "informado (%1).\rO banco do boleto passa a ser o do código, e o código é cortado pelo "
                          "leiaute desse banco.")
        .arg(QString::fromUtf8(informado));
}
const QString kContaNoBoleto = QStringLiteral(
    "Atenção! O código começa com 8: é de conta de concessionária ou de tributo, não de boleto de banco.\r"
    "Escolha a forma de lançamento de concessionárias ou de contas e tributos com código de barras.");

class ContaEBoletoItau : public ModalidadeFixture {
protected:
    // A new row of the supplier's title on Itaú's boleto tab, `modalidade` chosen from
    // the list and the slip's bank typed in its box.
    void naAbaDoBoleto(const QString &modalidade, const char *banco, const std::function<void(Tela &)> &fn)
    {
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "341");
            tab();
            escolheNaLista(c("dbFormaLancamentoItau"), modalidade);
            ASSERT_NO_FATAL_FAILURE(clicaNaAba("TabDupBancariaItau"));
            digita(c("dbtCodBancoFornItau"), QString::fromLatin1(banco));
            tab();
            answerer.clear();
            fn(t);
        });
    }
    // The code typed in the boleto edit and Enter pressed on it.
    void corta(const QString &codigo)
    {
        digita(c("edtCodBarItau"), codigo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    // "&Grava"; the box it raised, if any.
    QString grava(Tela &t)
    {
        answerer.clear();
        t.B_Grava->click();
        settle();
        return answerer.count() ? answerer.last().text : QString();
    }
    QVariant guardado(int id, const char *coluna)
    {
        return db.value(QStringLiteral("SELECT %1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                                       " ID_TITULO_PAGAR_MODALIDADE = %2")
                            .arg(QLatin1String(coluna))
                            .arg(id));
    }
};

} // namespace

TEST_F(ContaEBoletoItau, AUtilityBillTypedAfterABoletoIsSplitAsABillAndSavedWhole)
{
    int id = 0;
    naAbaDoBoleto(QStringLiteral("PAGAMENTO DE CONCESSIONÁRIAS"), "341", [&](Tela &t) {
        // An earlier entry: a boleto cut by Itaú's layout.
        corta(kBoletoCodigo);
        ASSERT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 123.45);
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
        digita(c("edtCodBarItau"), kContaLinhaImpressa);
        tab();
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        for (const char *coluna : kPartesDoBoleto)
            EXPECT_TRUE(campo(coluna).isNull()) << coluna << " " << qPrintable(campo(coluna).toString());
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kContaCodigo);
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").toString(), kContaLinha);
        EXPECT_DOUBLE_EQ(campo("VALOR").toDouble(), 36.27);
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        EXPECT_EQ(grava(t), QString());
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(guardado(id, "MODALIDADE_PAGAMENTO").toString(), "13");
    EXPECT_EQ(guardado(id, "LINHA_DIGITAVEL_BOLETO").toString(), kContaLinha);
    EXPECT_EQ(guardado(id, "CODIGO_BARRA_BOLETO").toString(), kContaCodigo);
    EXPECT_DOUBLE_EQ(guardado(id, "VALOR").toDouble(), 36.27);
    EXPECT_TRUE(guardado(id, "VALOR_DOCUMENTO").isNull());

    // Opened again: the bill as it was saved, and saved again without a word.
    naLinha(kTituloFornecedor, id, [&](Tela &t) {
        EXPECT_EQ(c<QLineEdit>("edtCodBarItau")->text(), kContaCodigo);
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").toString(), kContaLinha);
        EXPECT_TRUE(campo("VALOR_DOCUMENTO").isNull());
        EXPECT_EQ(grava(t), QString());
        EXPECT_FALSE(t.isVisible());
    });
}

TEST_F(ContaEBoletoItau, TheManualsBoletoIsSavedOnlyCutAndOfTheBankOfItsCode)
{
    int id = 0;
    // The supplier's bank 756 in the box, where the code is Itaú's.
    naAbaDoBoleto(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), "756", [&](Tela &t) {
        EXPECT_EQ(grava(t), kSemCodigo);
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c("edtCodBarItau"));

        digita(c("edtCodBarItau"), kBoletoCodigo);
        EXPECT_EQ(grava(t), kNaoAplicado);
        EXPECT_TRUE(t.isVisible());

        // Enter cuts it by the layout of its own bank, and says the bank named was another.
        answerer.clear();
        QTest::keyClick(c("edtCodBarItau"), Qt::Key_Return);
        settle();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, outroBanco("756 - BANCO COOPERATIVO DO BRASIL SA")) << qPrintable(answerer.last().text);
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        EXPECT_EQ(c<QLabel>("lblBancoFornItau")->text(), "BANCO ITAU SA");
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), "12345678");

        // Another bank typed in the box once the code is cut is told at once, not first at
        // "Grava": the code's bank comes back, and Itaú's layout keeps the fields.
        answerer.clear();
        digita(c("dbtCodBancoFornItau"), "237");
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, outroBanco("237 - BANCO BRADESCO SA")) << qPrintable(answerer.last().text);
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        EXPECT_EQ(campo("CARTEIRA").toString(), "110");
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), "12345678");

        // A utility bill is no boleto of a bank: the screen says which modality takes it.
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1));
        answerer.clear();
        digita(c("edtCodBarItau"), kContaLinhaImpressa);
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, kContaNoBoleto);
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kBoletoCodigo);
        clica(c("SpeedButton22"));

        // The bank of the code: its default type cuts the code typed before.
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(0));
        digita(c("edtCodBarItau"), kBoletoCodigo);
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), "12345678");
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        EXPECT_EQ(grava(t), QString());
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(guardado(id, "CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    EXPECT_EQ(guardado(id, "CODIGO_BANCO").toInt(), 341);
    EXPECT_EQ(guardado(id, "CODIGO_BARRA_BOLETO").toString(), kBoletoCodigo);
    EXPECT_FALSE(guardado(id, "ID_TIPO_CODBAR").isNull());

    // Opened again: its bank, its type and its fields, each name beside its box.
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        EXPECT_EQ(c<QLabel>("lblBancoFornItau")->text(), "BANCO ITAU SA");
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), "12345678");
        EXPECT_EQ(campo("CARTEIRA").toString(), "110");
    });
}

TEST_F(ContaEBoletoItau, LimparTakesWhatTheCodeCutAndTheFieldsValue)
{
    naAbaDoBoleto(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), "341", [&](Tela &) {
        corta(kBoletoCodigo);
        auto *valorDoCampo = c<QLineEdit>("dbeCampoBoletoItau");
        ASSERT_FALSE(valorDoCampo->text().trimmed().isEmpty());
        clica(c("SpeedButton22"));
        EXPECT_TRUE(c<QLineEdit>("edtCodBarItau")->text().isEmpty());
        for (const char *coluna : kPartesDoBoleto)
            EXPECT_TRUE(campo(coluna).isNull()) << coluna << " " << qPrintable(campo(coluna).toString());
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
        EXPECT_TRUE(valorDoCampo->text().trimmed().isEmpty()) << qPrintable(valorDoCampo->text());
    });
}
