// The pictures of docs/printing: the first page of each demo bank's cheques as the text
// printer's look draws it, from the demo database. They go to $QUIRA_PRINTING_DOCS when it
// is set (docs/printing/README.md), else to a folder of the test.

#include "src/printing/cheques/recibo_cheque.h"
#include "src/printing/cheques/rel_cheque_emitido.h"
#include "tests/printing/cheques/cheque_fixture.h"

#include "platform/textprinter/look_output.h"
#include "platform/vcl/num_edit.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

QDir pastaDocs(const QTemporaryDir &fallback);

TEST(DocsCheques, AFirstPageOfEachDemoBanksCheques)
{
    QTemporaryDir fallback;
    const QDir out = pastaDocs(fallback);
    TelaDemo demo;
    const struct {
        int banco;
        const char *arquivo;
        QSize tamanho;  // 120 dpi, with the look's margin of numbers and ruler
    } bancos[] = {{341, "cheque_itau.png", {8 * 120 + 90, 4 * 120 + 90}},
                  {237, "cheque_bradesco.png", {16 * 120 + 90, 4 * 120 + 90}}};
    for (const auto &b : bancos) {
        const auto &d = demo.imprime(b.banco, 10);
        const QString arquivo = out.filePath(QString::fromLatin1(b.arquivo));
        ASSERT_TRUE(textprinter::renderPage(d.settings, d.pages.at(0), 120).save(arquivo)) << b.arquivo;
        EXPECT_EQ(QImage(arquivo).size(), b.tamanho) << b.arquivo;
    }
}

QDir pastaDocs(const QTemporaryDir &fallback)
{
    const QString pasta = qEnvironmentVariable("QUIRA_PRINTING_DOCS");
    return QDir(pasta.isEmpty() ? fallback.path() : pasta);
}

// The Itaú account's backs, the first copy page of its listed cheques (Cheque.txt as the
// look draws its 34 lines of 80 columns), the first page of its issued-cheque list and
// the first receipt page, from the demo database.
TEST(DocsCheques, TheItauAccountsBackCopyListAndReceipt)
{
    QTemporaryDir fallback;
    const QDir out = pastaDocs(fallback);
    TelaDemo demo;
    TF_Impressao_Cheque_Orvalen &t = demo.tela;
    t.NumEdit_Banco->setValue(341);
    t.NumEdit_BancoExit();
    t.b_executaClick(nullptr);

    t.Impressao_Verso();
    const auto &verso = demo.recording->last();
    ASSERT_TRUE(textprinter::renderPage(verso.settings, verso.pages.at(0), 120).save(out.filePath("verso_cheque_itau.png")));

    const QStringList copias = t.LinhasCopias(1);
    ASSERT_GE(copias.size(), 34);
    textprinter::TTextPrinter copia(demo.recording);
    copia.TamanhoQteLinhas = 34;
    copia.TamanhoQteColunas = 80;
    copia.Abrir();
    for (int i = 0; i < 34; ++i)
        copia.Imp(i + 1, 1, copias[i]);
    copia.Fechar();
    const auto &pagina = demo.recording->last();
    ASSERT_TRUE(textprinter::renderPage(pagina.settings, pagina.pages.at(0), 120).save(out.filePath("copia_cheque_itau.png")));

    QList<qint64> movimentos;
    for (const ChequeSelecionado &c : t.SelecaoCheques())
        movimentos << c.movimento;
    TF_Rel_Cheque_Emitido relacao;
    relacao.NomeBanco = t.NomeBanco();
    relacao.AbreRelatorio(movimentos);
    const report::PreparedReport lista = relacao.Prepara();
    ASSERT_FALSE(lista.isEmpty());
    ASSERT_TRUE(lista.pageImage(0, 120).save(out.filePath("relacao_cheques_emitidos.png")));

    TF_Recibo_Cheque recibo;
    recibo.AbreRecibo(movimentos, 1, t.seq_conta);
    const report::PreparedReport recibos = recibo.Prepara();
    ASSERT_FALSE(recibos.isEmpty());
    ASSERT_TRUE(recibos.pageImage(0, 120).save(out.filePath("recibo_cheque.png")));
}

} // namespace
