// The bar-code scanner on the payment-modality screen, the scanner played on a
// pseudo-terminal: the lamps and their labels, a scan landing in the edit of the shown
// page and cut there by Enter, and nothing done while the screen is not showing.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "src/common/rotinas_globais.h"
#include "src/modality/leitor_codbar.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"
#include "tests/support/pty_pair.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace modalidade_leitor_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

const QString kEstacao = QStringLiteral("ESTACAO-MODALIDADE");
const QString kCodigoItau = QStringLiteral("34196166700000123451101234567880057123457000");
const QString kContaSantander = QStringLiteral("83620000001512340000000000123456789012345678");

class LeitorNaTela : public ModalidadeFixture {
protected:
    LeitorNaTela()
    {
        qputenv("ClientName", kEstacao.toLower().toUtf8());
        db.exec(QStringLiteral("INSERT INTO QUIRA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR,"
                               " BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR) VALUES (%1, '%2', '%3',"
                               " 9600, 8, 1)")
                    .arg(quira::common::EmpresaAtual())
                    .arg(kEstacao, pty.slaveName()));
    }
    ~LeitorNaTela() override { qunsetenv("ClientName"); }

    QStringList rotulos(const Tela &t) const
    {
        QStringList textos;
        for (const LampadaLeitor &l : LampadasLeitor())
            textos << t.controle<QLabel>(QString::fromLatin1(l.rotulo))->text();
        return textos;
    }

    // A scan: the code and the scanner's CR LF.
    void le(const QString &codigo) { pty.send(codigo.toLatin1() + "\r\n"); }

    quira::test::PtyPair pty;
};

} // namespace

TEST_F(LeitorNaTela, AScanLandsInTheShownPagesEditAndNothingWhileTheScreenIsClosed)
{
    ASSERT_TRUE(pty.ok());
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        t.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("31");
        digita(t.DBEdit2, "341");
        tab();
        EXPECT_EQ(rotulos(t), QStringList(18, "Leitor CodBar ativado"));
        mostraAba("TabDupBancariaItau");
        digita(t.controle("dbtCodBancoFornItau"), "341");
        tab();

        auto *itau = t.controle<QLineEdit>("edtCodBarItau");
        le(kCodigoItau);
        ASSERT_TRUE(QTest::qWaitFor([&] { return itau->text() == kCodigoItau; }, 5000)) << qPrintable(itau->text());
        itau->setFocus();
        QTest::keyClick(itau, Qt::Key_Return);
        settle();
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kCodigoItau);
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), "12345678");

        // Santander's bills page takes the scan of a bill paid by bar code.
        t.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("11");
        digita(t.DBEdit2, "33");
        tab();
        auto *contas = t.controle<QLineEdit>("edtCodBarraSantanderCtaTriComCodigoBarra");
        le(kContaSantander);
        ASSERT_TRUE(QTest::qWaitFor([&] { return contas->text() == kContaSantander; }, 5000))
            << qPrintable(contas->text());
        EXPECT_EQ(answerer.count(), 0);
    });

    // Closed, the screen takes no scan and tells nothing; the scanner going away then
    // turns the lamps off. The port reads the scan before it finds the device gone, so
    // once the lamps are off the scan has been dealt with.
    auto *itau = tela->controle<QLineEdit>("edtCodBarItau");
    const QString antes = itau->text();
    le(QStringLiteral("34191000000000000000000000000000000000000000"));
    pty.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulos(*tela).first() == "Leitor CodBar desativado"; }, 5000));
    EXPECT_EQ(itau->text(), antes);
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_EQ(rotulos(*tela), QStringList(18, "Leitor CodBar desativado"));
}

} // namespace modalidade_leitor_test
