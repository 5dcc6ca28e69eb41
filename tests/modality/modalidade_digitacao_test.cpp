// What a clerk types into the modality screen's boxes: an amount with its thousands
// separator, saved as the amount it is and shown in the row's format; bank codes that
// are digits only, a letter never taken and a pasted line refused with its message.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

class Digitacao : public ModalidadeFixture {
protected:
    // A supplier without a Pix key of its own: a Banrisul Pix row then pays by the bank
    // details, the row the screen saves with the fewest boxes.
    Digitacao()
        : ModalidadeFixture({QStringLiteral(
              "UPDATE QUIRA_MAT.FORNECEDOR SET TIPO_CHAVE = NULL, CHAVE_PIX = NULL WHERE CODIGO_FORNECEDOR = 500")})
    {
    }
    void pixPelaConta(Tela &t)
    {
        digita(t.DBEdit2, "41");
        tab();
        auto *lista = t.controle<vcl::TDBLookupComboBox>("cmbBanrisulModalidade");
        const int item = lista->findData(QStringLiteral("45"));
        ASSERT_GE(item, 0);
        lista->setCurrentIndex(item);
        emit lista->activated(item);
        clica(t.controle<vcl::TDBRadioGroup>("rgpBanrisulCamaraCompensacao")->button(2));
        clica(t.controle<vcl::TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->button(4));
    }
};

TEST_F(Digitacao, AnAmountTypedWithItsThousandsSeparatorIsSavedAsTheAmountItIs)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        pixPelaConta(t);
        auto *valor = t.controle<vcl::TDBEdit>("edtBanrisulValor");
        digita(valor, "1.234,56");
        tab();
        EXPECT_DOUBLE_EQ(campo("VALOR").toDouble(), 1234.56);
        EXPECT_EQ(valor->text(), "1.234,56");
        digita(valor, "1234,5");
        tab();
        EXPECT_EQ(valor->text(), "1.234,50");
        digita(valor, "1.234,56");
        answerer.clear();
        t.B_Grava->click();
        settle();
        EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_DOUBLE_EQ(db.value("SELECT VALOR FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                              " WHERE SEQUENCIAL_TITULO_PAGAR = 60 AND MODALIDADE_PAGAMENTO = '45'")
                         .toDouble(),
                     1234.56);
}

TEST_F(Digitacao, ABankBoxTakesDigitsOnlyAndRefusesALinePastedIntoIt)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "4A1");
        tab();
        EXPECT_EQ(t.DBEdit2->text(), "41");
        EXPECT_EQ(campo("CODIGO_BANCO_MODALIDADE").toInt(), 41);
        auto *banco = t.controle<vcl::TDBEdit>("edtBanrisulBancoFornecedor");
        const QVariant antes = campo("CODIGO_BANCO_FORNECEDOR");
        answerer.clear();
        digita(banco, "00457986595-9");
        tab();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text,
                  QString::fromUtf8("'004579865959' não é um valor válido: informe até 3 dígitos, sem letras nem sinais"));
        EXPECT_EQ(QApplication::focusWidget(), banco);
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR"), antes);
        answerer.clear();
        digita(banco, "2x37");
        tab();
        EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toString(), "237");
    });
}

} // namespace
