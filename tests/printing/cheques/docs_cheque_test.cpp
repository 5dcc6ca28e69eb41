// The pictures of docs/printing: the first page of each demo bank's cheques as the text
// printer's look draws it, from the demo database. They go to $QUIRA_PRINTING_DOCS when it
// is set (docs/printing/README.md), else to a folder of the test.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "tests/printing/printing_fixture.h"

#include "platform/textprinter/look_output.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/num_edit.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

TEST(DocsCheques, AFirstPageOfEachDemoBanksCheques)
{
    QTemporaryDir fallback;
    const QString pasta = qEnvironmentVariable("QUIRA_PRINTING_DOCS");
    const QDir out(pasta.isEmpty() ? fallback.path() : pasta);
    quira::test::DbFixture db(quira::test::DbFixtureOptions{true, QStringLiteral("Data_Base"),
                                                            {"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"}});
    SetupAnswers setup;
    vcl::Answerer answerer;
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    TF_Impressao_Cheque_Orvalen tela;
    tela.RDprint1.setOutput(recording);
    const struct {
        int banco;
        const char *arquivo;
        QSize tamanho;  // 120 dpi, with the look's margin of numbers and ruler
    } bancos[] = {{341, "cheque_itau.png", {8 * 120 + 90, 4 * 120 + 90}},
                  {237, "cheque_bradesco.png", {16 * 120 + 90, 4 * 120 + 90}}};
    for (const auto &b : bancos) {
        tela.NumEdit_Banco->setValue(b.banco);
        tela.NumEdit_BancoExit();
        tela.b_executaClick(nullptr);
        tela.NumEdit_Final->setValue(tela.NumEdit_Inicial->Value() + 9);
        tela.Imprime_Cheque();
        const auto &d = recording->last();
        const QString arquivo = out.filePath(QString::fromLatin1(b.arquivo));
        ASSERT_TRUE(textprinter::renderPage(d.settings, d.pages.at(0), 120).save(arquivo)) << b.arquivo;
        EXPECT_EQ(QImage(arquivo).size(), b.tamanho) << b.arquivo;
    }
}

} // namespace
