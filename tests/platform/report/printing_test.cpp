/*
 * Prints prepared reports to PDF files through QPrinter and reads them back with PdfProbe, then
 * checks the printer set-up step. fourPages supplies the report, and print() is expected to follow
 * the page range and copy count set on the printer. The set-up tests put a function in place of
 * the dialog with setPrinterSetupRunner; it stays installed until replaced, so each of them takes
 * it out at its end.
 */
#include "pdf_probe.h"
#include "report_fixture.h"

#include "platform/report/printing.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PreparedReport fourPages(PaymentListing &l)
{
    // Written for 48 rows to a page, so D49 opens page 2 and D145 is the one row on page 4.
    for (int i = 1; i <= 48 * 3 + 1; ++i)
        l.add(1, "ALFA", QString("D%1").arg(i), "1");
    l.report.bands(BandType::GroupHeader)[0]->enabled = false;
    l.footerOfGroup->enabled = false;
    return l.report.prepare();
}

TEST(Printing, aPdfPrinterReceivesEveryPageUnderTheReportsTitle)
{
    PaymentListing l;
    const PreparedReport prepared = fourPages(l);
    ASSERT_EQ(prepared.pageCount(), 4);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impressora.pdf"));
    print(prepared, printer);
    const PdfProbe pdf(dir.filePath("impressora.pdf"));
    ASSERT_EQ(pdf.pageCount(), 4);
    // A4 is 210 mm wide, and 210 / 25.4 * 72 = 595.3 points.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 595.3, 0.5);
    EXPECT_EQ(pdf.find("D49")[0].page, 2);
    // The label sits at 0 in its band, so the 10 mm are the page's left margin.
    EXPECT_NEAR(pdf.find("Cheque", 1)[0].xMin, 10 * kPointsPerMm, 1.0);
    EXPECT_EQ(pdfInfo(dir.filePath("impressora.pdf"), "Title"), "Relação Cheques Emitidos");
}

TEST(Printing, onlyThePagesOfTheChosenRangePrint)
{
    PaymentListing l;
    const PreparedReport prepared = fourPages(l);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("faixa.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    print(prepared, printer);
    const PdfProbe pdf(dir.filePath("faixa.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.find("D49")[0].page, 1);
    EXPECT_TRUE(pdf.find("D1").isEmpty());
    // The second page of the file still carries its number in the report, 3: a range leaves the
    // numbering alone.
    EXPECT_TRUE(pdf.pageWords(2).contains("3"));   // "Página: 3"
}

TEST(Printing, copiesAPrinterCannotMakeComeOneAfterAnother)
{
    PaymentListing l;
    const PreparedReport prepared = fourPages(l);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("copias.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(4, 4);
    printer.setCopyCount(3);
    // This printer makes no copies itself, so print() has to write the chosen page three times.
    ASSERT_FALSE(printer.supportsMultipleCopies());
    print(prepared, printer);
    const PdfProbe pdf(dir.filePath("copias.pdf"));
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pdf.find("D145", page).size(), 1) << page;
}

TEST(Printing, thePrinterSetUpAnswersThroughTheInstalledRunner)
{
    int shownFor = 0;
    setPrinterSetupRunner([&](QPrinter &printer, int pages, QWidget *) {
        shownFor = pages;
        printer.setCopyCount(2);
        return false;
    });
    QPrinter printer;
    EXPECT_FALSE(showPrinterSetup(printer, 7));
    EXPECT_EQ(shownFor, 7);
    // Cancelling does not undo what the runner changed: the caller's printer keeps the two copies.
    EXPECT_EQ(printer.copyCount(), 2);
    setPrinterSetupRunner({});
}

TEST(Printing, aPrintDialogSetsUpItsOwnPrinterForPagesNotYetKnown)
{
    // Starts at -1 so that the 0 checked below can only have come from the runner.
    int offered = -1;
    setPrinterSetupRunner([&](QPrinter &printer, int pages, QWidget *) {
        offered = pages;
        printer.setCopyCount(3);
        return true;
    });
    PrintDialog first, second;
    EXPECT_TRUE(first.Execute());
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(first.printer().copyCount(), 3);
    EXPECT_EQ(second.printer().copyCount(), 1);   // each dialog keeps its own choice
    setPrinterSetupRunner([](QPrinter &, int, QWidget *) { return false; });
    EXPECT_FALSE(first.Execute());
    setPrinterSetupRunner({});
}

} // namespace
