// The pictures of docs/printing: the first page of each demo bank's cheques as the text
// printer's look draws it, from the demo database. They go to $QUIRA_PRINTING_DOCS when it
// is set (docs/printing/README.md), else to a folder of the test.

#include "tests/printing/cheques/cheque_fixture.h"

#include "platform/textprinter/look_output.h"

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

} // namespace
