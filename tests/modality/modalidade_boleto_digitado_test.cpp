// A clerk's boleto on the Itaú page, typed as the slip prints it: the typed line with its
// dots and spaces, a utility bill's four blocks with their hyphens, a code typed before
// the boleto's bank is known or by a bank the row was given, another bank's line cut by
// that bank's bar-code layout, and the row saved for a supplier that is a company and
// opened again.

#include "tests/modality/codigos_exemplo.h"
#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace modalidade_boleto_digitado_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {


class BoletoDigitado : public ModalidadeFixture {
protected:
    // The Itaú page of a new row of the company supplier's title with `modalidade`
    // chosen from the list, its boleto tab in front.
    void noBoletoItau(const QString &modalidade, const std::function<void(Tela &)> &fn)
    {
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "341");
            tab();
            escolheNaLista(c("dbFormaLancamentoItau"), modalidade);
            ASSERT_NO_FATAL_FAILURE(clicaNaAba("TabDupBancariaItau"));
            fn(t);
        });
    }
    void cortadoComoAnexoA()
    {
        const std::pair<const char *, QString> cortado[] = {
            {"CODIGO_BANCO", "341"},     {"MOEDA", "9"},          {"FATOR_VENCIMENTO", "1667"},
            {"CARTEIRA", "110"},         {"NOSSO_NUMERO", "12345678"},
            {"CODIGO_BARRA_BOLETO", kBoletoCodigo},
        };
        for (const auto &[coluna, valor] : cortado)
            EXPECT_EQ(campo(coluna).toString(), valor) << coluna;
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 123.45);
    }
};

} // namespace

TEST_F(BoletoDigitado, ACompanysBoletoTypedAsPrintedIsSavedAndShownAgain)
{
    int id = 0;
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), [&](Tela &t) {
        // The supplier's CNPJ keeps the payee a company once the modality is chosen.
        EXPECT_EQ(campo("CNPJ_CPF_FAVORECIDO").toString().count(QRegularExpression("\\d")), 14);
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), "J");
        clica(c<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
        digita(c("edtCodBarItau"), kBoletoLinhaImpressa);
        EXPECT_EQ(c<QLineEdit>("edtCodBarItau")->text(), kBoletoLinhaImpressa); // nothing of it cut off
        tab();
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        cortadoComoAnexoA();
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").toString(), kBoletoLinha);
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        t.B_Grava->click();
        settle();
        for (const auto &b : answerer.boxes())
            ADD_FAILURE() << qPrintable(b.text);
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT TIPO_PESSOA_FAVORECIDO || '/' || CODIGO_BARRA_BOLETO FROM"
                                      " QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              "J/" + kBoletoCodigo);

    // "&Modifica": the page's edit shows the code the row holds, and leaving the bar-code
    // type again cuts nothing over the stored columns.
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        EXPECT_EQ(c<QLineEdit>("edtCodBarItau")->text(), kBoletoCodigo);
        EXPECT_EQ(c<vcl::TRadioGroup>("rgTipoLayoutItau")->itemIndex(), 0);
        cortadoComoAnexoA();
    });
}

// A bar code typed whole and left by Tab is cut as one ended by Enter, and "Grava" saves
// the row without asking for an Enter.
TEST_F(BoletoDigitado, ABarCodeLeftByTabIsCutAndSaved)
{
    int id = 0;
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), [&](Tela &t) {
        clica(c<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        digita(c("edtCodBarItau"), kBoletoCodigo);
        tab();
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        cortadoComoAnexoA();
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        t.B_Grava->click();
        settle();
        for (const auto &b : answerer.boxes())
            ADD_FAILURE() << qPrintable(b.text);
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_BARRA_BOLETO || '/' || NOSSO_NUMERO || '/' || NVL(CHAVE_PIX, '-')"
                                      " || '/' || NVL(TIPO_CHAVE, '-') FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                      " WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              kBoletoCodigo + "/12345678/-/-");
}

// The boleto's amount in the grid of its cut parts reads as amounts read everywhere else.
TEST_F(BoletoDigitado, TheSlipsAmountInTheGridReadsWithItsThousandsPoint)
{
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), [&](Tela &t) {
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        digita(c("edtCodBarItau"), QStringLiteral("34196166700002345671101234567880057123457000"));
        QTest::keyClick(c("edtCodBarItau"), Qt::Key_Return);
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 2345.67);
        QStringList valores;
        for (vcl::TDBGrid *grade : t.findChildren<vcl::TDBGrid *>())
            if (grade->objectName().startsWith(QLatin1String("grd_")) && grade->isVisibleTo(&t))
                for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
                    if (grade->model()->index(linha, 0).data().toString() == QLatin1String("Valor"))
                        valores << grade->model()->index(linha, 1).data().toString();
        EXPECT_EQ(valores, QStringList({"2.345,67"}));
    });
}

TEST_F(BoletoDigitado, ACodeTypedBeforeTheBoletosBankIsCutOnceTheBankIsGiven)
{
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), [&](Tela &) {
        tela->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        tela->MainTable->FieldByName("ID_TIPO_CODBAR")->Clear();
        digita(c("edtCodBarItau"), kBoletoCodigo);
        tab();
        EXPECT_TRUE(campo("NOSSO_NUMERO").isNull());
        // The boleto's bank gives the bank's default bar-code type, and the code is cut by it.
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        EXPECT_FALSE(campo("ID_TIPO_CODBAR").isNull());
        EXPECT_EQ(answerer.count(), 0);
        cortadoComoAnexoA();
    });
}

TEST_F(BoletoDigitado, AUtilityBillsTypedLineIsTakenInItsFourBlocks)
{
    noBoletoItau(QStringLiteral("PAGAMENTO DE CONCESSIONÁRIAS"), [&](Tela &) {
        ASSERT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "13");
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
        digita(c("edtCodBarItau"), kContaLinhaImpressa);
        tab();
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kContaCodigo);
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").toString(), "846100000005362700060001200010200000004579865959");

        // The same line with a block digit mistyped is refused and cuts nothing.
        QString errada = kContaLinhaImpressa;
        errada[12] = u'6';
        tela->MainTable->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
        digita(c("edtCodBarItau"), errada);
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text,
                  "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
    });
}

// Another bank's slip: Bradesco's layout cuts its bar code only, and its typed line is
// the same code. Typed on the Itaú page, left by Tab or by Enter.
TEST_F(BoletoDigitado, AnotherBanksTypedLineIsCutByThatBanksBarCodeLayout)
{
    const QString linha = QStringLiteral("23791.23405 90000.012345 50000.123401 1 16640000234567");
    for (const int tecla : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
        answerer.clear();
        noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), [&](Tela &) {
            digita(c("dbtCodBancoFornItau"), "237");
            tab();
            clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
            digita(c("edtCodBarItau"), linha);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
            EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
            const std::pair<const char *, QString> cortado[] = {
                {"CODIGO_BANCO", "237"}, {"DIGITO_CODIGO_BARRA", "1"}, {"FATOR_VENCIMENTO", "1664"},
                {"CARTEIRA", "09"}, {"NOSSO_NUMERO", "00000123450"}, {"CAMPO_LIVRE", "1234090000012345000012340"},
                {"CODIGO_BARRA_BOLETO", "23791166400002345671234090000012345000012340"},
            };
            for (const auto &[coluna, valor] : cortado)
                EXPECT_EQ(campo(coluna).toString(), valor) << coluna;
            EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 2345.67);
            // The grid shows the fields the code was cut into, and the slip's due date.
            EXPECT_TRUE(tela->Q_Grid.Active());
            EXPECT_EQ(tela->Q_Grid.RecordCount(), 8);
        });
    }
}

// The supplier's register gave the row its boleto bank, whose edit the clerk never left.
TEST_F(BoletoDigitado, ALineIsCutByTheDefaultTypeOfABankTheRowWasGiven)
{
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), [&](Tela &) {
        ASSERT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        ASSERT_TRUE(campo("ID_TIPO_CODBAR").isNull());
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
        digita(c("edtCodBarItau"), kBoletoLinhaImpressa);
        tab();
        EXPECT_EQ(answerer.count(), 0) << qPrintable(answerer.count() ? answerer.last().text : QString());
        cortadoComoAnexoA();
        EXPECT_EQ(c<QLabel>("lblTipoCodBarItau")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
    });
}

} // namespace modalidade_boleto_digitado_test

namespace modalidade_boleto_digitado_test {

// A slip of a bank with no bar-code type anywhere (Daycoval, 707, not in the register),
// for the title's 123,45 due 30/12/2026, its free field 1234567890123456789012345.
const QString kLinhaDaycoval = QStringLiteral("70791.23456 67890.123457 67890.123457 7 16760000012345");
const QString kCodigoDaycoval = QStringLiteral("70797167600000123451234567890123456789012345");

// Its typed line is taken as a bar code is: cut by the positions every boleto shares, the
// clerk told of the bank the row named and that nothing of the bank's own was cut, and
// the row saved with the slip's bank, amount, due date and code.
TEST_F(BoletoDigitado, ASlipOfABankWithoutATypeIsCutByTheGeneralLayoutToldAndSaved)
{
    int id = 0;
    noBoletoItau(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), [&](Tela &t) {
        clica(c<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
        ASSERT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);  // the supplier's register
        answerer.clear();
        clica(c<vcl::TRadioGroup>("rgTipoLayoutItau")->button(1)); // "Linha Digitável"
        digita(c("edtCodBarItau"), kLinhaDaycoval);
        tab();
        ASSERT_EQ(answerer.count(), 2);
        EXPECT_EQ(answerer.boxes().at(0).text,
                  "Atenção! O código de barras é de um boleto do banco 707, e não do banco informado (341 - BANCO "
                  "ITAU SA).\rO banco do boleto passa a ser o do código, e o código é cortado pelo leiaute desse "
                  "banco.");
        EXPECT_EQ(answerer.boxes().at(1).text,
                  "Atenção! O banco 707 não tem tipo de código de barras padrão cadastrado.\rO código foi cortado "
                  "pelas posições que todo boleto tem: banco, moeda, dígito verificador, fator de vencimento (o "
                  "vencimento), valor e campo livre. Nada próprio do banco, como carteira e nosso número, foi "
                  "cortado do campo livre.");
        EXPECT_TRUE(campo("ID_TIPO_CODBAR").isNull());
        EXPECT_TRUE(c<QLabel>("lblTipoCodBarItau")->text().isEmpty());
        const std::pair<const char *, QString> cortado[] = {
            {"CODIGO_BANCO_FORNECEDOR", "707"}, {"CODIGO_BANCO", "707"}, {"MOEDA", "9"},
            {"DIGITO_CODIGO_BARRA", "7"}, {"FATOR_VENCIMENTO", "1676"},
            {"CAMPO_LIVRE", "1234567890123456789012345"}, {"CODIGO_BARRA_BOLETO", kCodigoDaycoval},
        };
        for (const auto &[coluna, valor] : cortado)
            EXPECT_EQ(campo(coluna).toString(), valor) << coluna;
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 123.45);
        EXPECT_EQ(campo("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2026, 12, 30));
        // The grid shows what was cut, the due date last.
        ASSERT_TRUE(t.Q_Grid.Active());
        EXPECT_EQ(t.Q_Grid.RecordCount(), 7);
        t.Q_Grid.Last();
        EXPECT_EQ(t.Q_Grid.FieldByName("VALOR_CAMPO")->AsString(), "30/12/2026");
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        answerer.clear();
        t.B_Grava->click();
        settle();
        for (const auto &b : answerer.boxes())
            ADD_FAILURE() << qPrintable(b.text);
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    const QString guardado = db.value(QStringLiteral("SELECT CODIGO_BANCO_FORNECEDOR || '/' || CODIGO_BARRA_BOLETO || '/'"
                                                     " || LINHA_DIGITAVEL_BOLETO FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                                     " WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                                          .arg(id))
                                 .toString();
    EXPECT_EQ(guardado, "707/" + kCodigoDaycoval + "/70791234566789012345767890123457716760000012345")
        << qPrintable(guardado);
}

} // namespace modalidade_boleto_digitado_test
