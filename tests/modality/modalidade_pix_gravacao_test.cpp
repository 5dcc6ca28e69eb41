// A Pix transfer on the Itaú page as a clerk saves it: a boleto row turned into a Pix
// keeps nothing of the slip and its e-mail key as the paper writes it, back and forth
// and after being opened again; a key that is no key of its kind is refused at "&Grava"
// with the focus still in the memo it was typed in; a row made a boleto after Pix was
// chosen stores no key.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

const QString kBoletoAnexoA = QStringLiteral("34196166700000123451101234567880057123457000");
const QString kPix = QStringLiteral("PIX TRANSFERÊNCIA");
const QString kCobrancaOutros = QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");

enum TipoDaChave { ChaveTelefone, ChaveEmail, ChaveCpfCnpj, ChaveAleatoria };

class PixGravado : public ModalidadeFixture {
protected:
    // A new Itaú row of the supplier's title, "PIX TRANSFERÊNCIA" chosen.
    void naLinhaPix(const std::function<void(Tela &)> &fn)
    {
        naNovaLinhaDoBanco("341", [&](Tela &t) {
            escolheNaLista(c("dbFormaLancamentoItau"), kPix);
            fn(t);
        });
    }
    // The key kind clicked, then the key typed in the memo over what it held.
    void chave(TipoDaChave tipo, const QString &texto)
    {
        clica(c<vcl::TDBRadioGroup>("cxTipoChave")->button(tipo));
        auto *memo = c<vcl::TDBMemo>("memoChave");
        clica(memo);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClicks(memo, texto);
    }
    QString grava(Tela &t)
    {
        answerer.clear();
        t.B_Grava->click();
        settle();
        return answerer.count() ? answerer.last().text : QString();
    }
};

} // namespace

TEST_F(PixGravado, ABoletoRowTurnedPixKeepsNoneOfTheSlipAndTheEmailKeyAsWritten)
{
    const QString doPapel = QStringLiteral("Pagamentos.Financeiro@Acao.com.br");
    int id = 0;
    naNovaLinhaDoBanco("341", [&](Tela &t) {
        escolheNaLista(c("dbFormaLancamentoItau"), kCobrancaOutros);
        mostraAba("TabDupBancariaItau");
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        digita(c("edtCodBarItau"), kBoletoAnexoA);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 123.45);
        clica(c("SpeedButton22")); // "Limpar", then a Pix after all

        escolheNaLista(c("dbFormaLancamentoItau"), kPix);
        chave(ChaveEmail, doPapel);
        tab();
        EXPECT_EQ(campo("CHAVE_PIX").toString(), doPapel);
        // Back to the boleto and to the Pix again: the key is as the clerk typed it.
        escolheNaLista(c("dbFormaLancamentoItau"), kCobrancaOutros);
        escolheNaLista(c("dbFormaLancamentoItau"), kPix);
        clica(c("memoChave"));
        tab();
        EXPECT_EQ(campo("CHAVE_PIX").toString(), doPapel);
        for (const char *coluna : {"VALOR_DOCUMENTO", "CODIGO_BANCO", "NOSSO_NUMERO", "CODIGO_BARRA_BOLETO",
                                   "ID_TIPO_CODBAR"})
            EXPECT_TRUE(campo(coluna).isNull()) << coluna << " " << qPrintable(campo(coluna).toString());
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        EXPECT_EQ(grava(t), QString());
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || TIPO_CHAVE || '/' || CHAVE_PIX || '/' ||"
                                      " COALESCE(VALOR_DOCUMENTO, 0) FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                      " WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              "45/02/" + doPapel + "/0");
    naLinha(kTituloFornecedor, id, [&](Tela &) {
        EXPECT_EQ(c<vcl::TDBMemo>("memoChave")->toPlainText(), doPapel);
    });
}

// Pix chosen first takes the supplier's key from the register; the row then made a
// boleto and saved stores no key: a key is no part of a slip.
TEST_F(PixGravado, ARowChosenPixAndThenABoletoStoresNoPixKey)
{
    int id = 0;
    naLinhaPix([&](Tela &t) {
        EXPECT_EQ(campo("CHAVE_PIX").toString(), "financeiro@acao.com.br");
        escolheNaLista(c("dbFormaLancamentoItau"), kCobrancaOutros);
        mostraAba("TabDupBancariaItau");
        clica(c<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        digita(c("edtCodBarItau"), kBoletoAnexoA);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        EXPECT_EQ(grava(t), QString());
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || NVL(TIPO_CHAVE, '-') || '/' ||"
                                      " NVL(CHAVE_PIX, '-') FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                      " WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              "31/-/-");
}

TEST_F(PixGravado, AKeyThatIsNoKeyOfItsKindIsRefusedAtSave)
{
    const QString cnpj = QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!\r\n"
                                        "Favor verificar.");
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    const QString telefone = QStringLiteral(
        "Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!\r\nFavor verificar.");
    const QString aleatoria =
        QStringLiteral("Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!\r\nFavor verificar.");
    struct Caso {
        TipoDaChave tipo;
        const char *digitado;
        QString recusa;  // empty: saved
    };
    const Caso casos[] = {
        {ChaveCpfCnpj, "11111111111111", cnpj},
        {ChaveCpfCnpj, "11222333000181", {}},
        {ChaveEmail, "pagar@fornecedor", email},
        {ChaveEmail, "pagar@fornecedor.com.br", {}},
        {ChaveTelefone, "1198765", telefone},
        {ChaveTelefone, "11987654321", {}},
        {ChaveAleatoria, "abc-123", aleatoria},
        {ChaveAleatoria, "123e4567-e89b-42d3-a456-426614174000", {}},
    };
    for (const Caso &k : casos)
        naLinhaPix([&](Tela &t) {
            chave(k.tipo, QString::fromLatin1(k.digitado));
            // "&Grava" straight from the memo, the key not yet left.
            EXPECT_EQ(grava(t), k.recusa) << k.digitado;
            EXPECT_EQ(t.isVisible(), !k.recusa.isEmpty()) << k.digitado;
            if (!k.recusa.isEmpty()) {
                EXPECT_EQ(QApplication::focusWidget(), c("memoChave")) << k.digitado;
            }
        });
}
