// The pictures of docs/printing: a page of each boleto form and of both duplicatas, and the
// demo Teldravo duplicatas as a PDF, drawn by the look of the text printer from the demo
// database through the host's screens. They go to $QUIRA_PRINTING_DOCS when it is set
// (docs/printing/README.md), else to a folder of the test.

#include "host/printing/boleto_print_dialog.h"
#include "host/printing/dup_txt_look.h"
#include "include/quirafin/exports.h"
#include "tests/printing/invoice_fixture.h"

#include "platform/rtl/text_file.h"
#include "platform/textprinter/look_output.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/db_grid.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace quira::printing::test;

namespace {

QString docsFolder(const QTemporaryDir &fallback)
{
    const QString folder = qEnvironmentVariable("QUIRA_PRINTING_DOCS");
    return folder.isEmpty() ? fallback.path() : folder;
}

// Saves the first page of the last report at 120 dpi; its size in pixels.
QSize savePage(const textprinter::PrinterSettings &settings, const textprinter::TextPage &page, const QString &path)
{
    const QImage image = textprinter::renderPage(settings, page, 120);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return QImage(path).size();
}

// The form's real size (lines / lpi by columns / cpi inches) and the margin of numbers and
// ruler, at 120 dpi.
QSize expectedSize(int lines, int lpi, int columns, double cpi)
{
    const double gutter = 1.5 * textprinter::kLookGutterTicks / textprinter::kTicksPerInch;
    return QSize(int((columns / cpi + gutter) * 120 + 0.5), int((double(lines) / lpi + gutter) * 120 + 0.5));
}

TEST(Docs, APageOfEachBoletoForm)
{
    QTemporaryDir fallback;
    const QDir out(docsFolder(fallback));
    const struct {
        const char *file;
        host::BoletoEntry entry;
        int lines;
        int lpi;
    } forms[] = {
        {"boleto_sorvani.png", ex_impressao_boleto_sorvani, 24, 6},
        {"boleto_banco_do_brasil.png", ex_imprime_boletos_nota_saida_banco_do_brasil, 24, 6},
        {"boleto_bradesco.png", ex_imprime_boletos_nota_saida_bradesco, 24, 6},
        {"boleto_credinosp.png", ex_imprime_boletos_nota_saida_credinosp, 32, 8},
        {"boleto_real.png", ex_imprime_boletos_nota_saida_real, 24, 6},
    };
    for (const auto &form : forms) {
        DemoDatabase db;
        SetupAnswers setup;
        auto recording = std::make_shared<textprinter::RecordingOutput>();
        host::BoletoPrintDialog dialog(form.entry, form.file);
        dialog.printer().setOutput(recording);
        dialog.firstNumberEdit()->setText("1500");
        dialog.printButton()->click();
        ASSERT_EQ(recording->documents().size(), 1u) << form.file;
        const auto &d = recording->last();
        EXPECT_EQ(savePage(d.settings, d.pages.at(0), out.filePath(form.file)), expectedSize(form.lines, form.lpi, 82, 12))
            << form.file;
    }
}

TEST(Docs, BothDuplicatasAndTheDemoTeldravoDuplicatas)
{
    QTemporaryDir fallback;
    const QDir out(docsFolder(fallback));
    {
        InvoiceFixture f;
        f.choose(1);
        ex_impressao_duplicata_quenhardel(std::array{&f.form}.data());
        const textprinter::TextDocument look = host::lookOfDupTxt(rtl::readTextLines("Dup.txt"));
        ASSERT_EQ(look.pages().size(), 4u);
        EXPECT_EQ(savePage(look.settings(), look.pages().front(), out.filePath("duplicata_quenhardel.png")),
                  expectedSize(36, 6, 136, 120.0 / 7));  // condensed 10 cpi: 17.14 characters an inch
    }
    {
        InvoiceFixture f(ex_impressao_duplicata_teldravo);
        SetupAnswers setup;
        vcl::Answerer answerer;
        answerer.type("2,00%");
        auto look = std::make_shared<textprinter::LookOutput>(out.path(), "duplicatas_teldravo_demo",
                                                              textprinter::LookOutput::Formats{true, false, false});
        auto recording = std::make_shared<textprinter::RecordingOutput>(look);
        f.screen.printer().setOutput(recording);
        f.screen.selectRomaneio(1);
        f.screen.grid()->selectAllRows();
        f.screen.duplicatasButton()->click();
        ASSERT_EQ(recording->documents().size(), 4u);
        EXPECT_EQ(look->pageCount(), 4);
        EXPECT_TRUE(QFileInfo(look->pdfPath()).size() > 0);
        const auto &d = recording->documents().front();
        EXPECT_EQ(savePage(d.settings, d.pages.at(0), out.filePath("duplicata_teldravo.png")), expectedSize(36, 6, 80, 10));
    }
}

} // namespace
