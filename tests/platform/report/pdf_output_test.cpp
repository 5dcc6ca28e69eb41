/*
 * Writes reports to PDF and reads the files back with poppler's command line tools, so that the
 * checks see the file itself and not the engine's own view of it. exportPdf() writes one prepared
 * report to one file, while PdfBook takes many reports through add() and finishes the file in
 * close(). PdfProbe and pdfInfo() supply words, page sizes and the title; pdfimages and pdffonts
 * are run directly for pictures and fonts. Expected positions are the layout's millimetres turned
 * into points with kPointsPerMm.
 */
#include "pdf_probe.h"
#include "report_fixture.h"

#include "platform/report/pdf_book.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Integer division puts the rows in runs by supplier: rows 1 to 9 belong to 0, rows 10 to 19 to 1.
void fill(PaymentListing &l, int rows)
{
    for (int i = 1; i <= rows; ++i)
        l.add(i / 10, QString("FORNECEDOR %1").arg(i / 10), QString("DOC%1").arg(i), "1234.5");
}

TEST(PdfOutput, aListingKeepsItsTextAtThePlacesTheLayoutGives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    PaymentListing l;
    fill(l, 5);
    const PreparedReport prepared = l.report.prepare();
    exportPdf(prepared, path);

    EXPECT_EQ(pdfInfo(path, "Pages"), "1");
    EXPECT_TRUE(pdfInfo(path, "Page size").contains("(A4)")) << pdfInfo(path, "Page size").toStdString();
    EXPECT_EQ(pdfInfo(path, "Title"), "Relação Cheques Emitidos");
    // find() compares whole words, so "Cheques" in the title does not count as the column's
    // "Cheque".
    const PdfProbe pdf(path);
    // Column titles 10 mm from the left edge; amounts and the title end at the right margin.
    ASSERT_EQ(pdf.find("Cheque").size(), 1);
    EXPECT_NEAR(pdf.find("Cheque")[0].xMin, 10 * kPointsPerMm, 1.0);
    ASSERT_EQ(pdf.find("Emitidos").size(), 1);
    EXPECT_NEAR(pdf.find("Emitidos")[0].xMax, 200 * kPointsPerMm, 1.5);
    // Only the five rows match: their sum prints as 6.172,50, a different word.
    ASSERT_EQ(pdf.find("1.234,50").size(), 5);
    for (const PdfWord &w : pdf.find("1.234,50"))
        EXPECT_NEAR(w.xMax, 200 * kPointsPerMm, 1.5);
    // Rows 5 mm apart, in the order of the data.
    const PdfWord first = pdf.find("DOC1")[0], second = pdf.find("DOC2")[0];
    EXPECT_NEAR(second.yMin - first.yMin, 5 * kPointsPerMm, 0.5);
    EXPECT_TRUE(pdf.pageWords(1).contains("Relação"));
}

TEST(PdfOutput, letterLandscapePagesHaveTheirOwnSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("carta.pdf");
    PaymentListing l;
    l.report.page.paper = Paper::Letter;
    l.report.page.orientation = Orientation::Landscape;
    fill(l, 3);
    exportPdf(l.report.prepare(), path);
    const PdfProbe pdf(path);
    ASSERT_EQ(pdf.pageCount(), 1);
    // Letter on its side is 11 by 8.5 inches, at 72 points to the inch.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 792, 0.5);
    EXPECT_NEAR(pdf.pageSizes[0].height(), 612, 0.5);
    // The title follows the wider band to the right margin.
    EXPECT_NEAR(pdf.find("Emitidos")[0].xMax, (279.4 - 10) * kPointsPerMm, 1.5);
}

TEST(PdfOutput, manyReportsGoOneAfterAnotherIntoOneDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("boletos.pdf");
    PdfBook book(path, "Boletos");
    for (int i = 1; i <= 30; ++i) {
        // Each report is gone at the end of its turn, so the book must have all it needs from it
        // when add() returns.
        Report boleto;
        boleto.page.unit = Unit::ScreenPixels;
        Band *ficha = boleto.addBand(BandType::Summary, "bandDetalhe", 378);
        ficha->add<Label>("txtNossoNumero3", 600, 100, 150, 14)->caption = QString("NOSSO%1").arg(i);
        // One turned report among upright ones shows that the page size goes with each report:
        // page 2 is wide and page 3 is tall again.
        if (i == 2)
            boleto.page.orientation = Orientation::Landscape;
        book.add(boleto);
    }
    EXPECT_EQ(book.pageCount(), 30);
    // The file has to be finished before the probe can read it.
    book.close();
    const PdfProbe pdf(path);
    ASSERT_EQ(pdf.pageCount(), 30);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(pdf.find(QString("NOSSO%1").arg(i)).size(), 1) << i;
    EXPECT_EQ(pdf.find("NOSSO7")[0].page, 7);
    EXPECT_GT(pdf.pageSizes[1].width(), pdf.pageSizes[1].height());
    EXPECT_LT(pdf.pageSizes[2].width(), pdf.pageSizes[2].height());
    EXPECT_EQ(pdfInfo(path, "Title"), "Boletos");
}

// A picture that every page shows (a bank's logo) is one object of the file; a picture
// drawn without smoothing (a bar code) keeps its pixels, where a smoothed one is stored
// as a photograph.
TEST(PdfOutput, aPictureOfEveryPageIsKeptOnceAndOneDrawnUnsmoothedWithoutLoss)
{
    QImage logo(90, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QTemporaryDir dir;
    const QString path = dir.filePath("logos.pdf");
    PdfBook book(path);
    for (int i = 0; i < 5; ++i) {
        Report boleto;
        boleto.page.unit = Unit::ScreenPixels;
        Band *ficha = boleto.addBand(BandType::Summary, "bandDetalhe", 378);
        for (int band = 0; band < 2; ++band) {
            auto *marca = ficha->add<Image>(QString("imgLogo%1").arg(band), 8, 3 + 100 * band, 150, 30);
            marca->stretch = true;
            marca->picture = logo;
        }
        QImage bars(60, 1, QImage::Format_RGB32);
        // The dark bars move by one pixel with i. Forms 0 and 3 therefore hold equal pixels, but
        // in separate images, and the five objects expected below count them as two; the logo is
        // one and the same image throughout.
        for (int x = 0; x < bars.width(); ++x)
            bars.setPixel(x, 0, (x + i) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        auto *codigo = ficha->add<Image>("imgCodigoBarras3", 8, 316, 415, 49);
        codigo->stretch = true;
        codigo->smooth = false;
        codigo->picture = bars;
        book.add(boleto);
    }
    book.close();
    QProcess p;
    p.start("pdfimages", {"-list", path});
    ASSERT_TRUE(p.waitForFinished(60000));
    // page num type width height color comp bpc enc interp object ...
    QMap<QString, QSet<QString>> objects;
    QMap<QString, int> drawn;
    // The first two lines are the column names and a rule, so the pictures start at the third.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList c = line.simplified().split(' ');
        ASSERT_GE(c.size(), 11) << line.toStdString();
        // Size and encoding tell the two kinds apart: "jpeg" is the photograph form, "image" the
        // one without loss. The tool lists a row for each drawing, so rows count drawings and the
        // set of object numbers counts stored pictures: ten logos drawn, one stored.
        const QString kind = c[3] + 'x' + c[4] + ' ' + c[8];
        objects[kind].insert(c[10]);
        ++drawn[kind];
    }
    EXPECT_EQ(drawn.value("90x30 jpeg"), 10);
    EXPECT_EQ(objects.value("90x30 jpeg").size(), 1);
    EXPECT_EQ(drawn.value("60x1 image"), 5);
    EXPECT_EQ(objects.value("60x1 image").size(), 5);
    // A third kind would mean that some picture was stored in another size or encoding.
    EXPECT_EQ(drawn.size(), 2) << QStringList(drawn.keys()).join(',').toStdString();
}

TEST(PdfOutput, accentsAndTheInstalledFacesReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("acentos.pdf");
    Report r;
    Band *b = r.addBand(BandType::Title, "Titulo", 20);
    b->add<Label>("Arial", 0, 0, 150, 6)->caption = "Atenção: Envio não gerado";
    auto *mono = b->add<Label>("Courier", 0, 8, 150, 6);
    mono->caption = "NÚMERO DO CHEQUE";
    mono->setFont(QFont("Courier New", 10));
    exportPdf(r.prepare(), path);
    const PdfProbe pdf(path);
    EXPECT_EQ(pdf.pageWords(1), QStringList({"Atenção:", "Envio", "não", "gerado", "NÚMERO", "DO", "CHEQUE"}));
    QProcess fonts;
    fonts.start("pdffonts", {path});
    fonts.waitForFinished();
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    // The label asks for Courier New, but DejaVu faces are what the file is expected to hold. The
    // tool may put a subset prefix before a font's name, so the list is searched and not compared.
    EXPECT_TRUE(list.contains("DejaVuSans")) << list.toStdString();
    EXPECT_TRUE(list.contains("DejaVuSansMono")) << list.toStdString();
}

TEST(PdfOutput, aFileThatCannotBeWrittenIsReportedAndAnEmptyReportWritesNone)
{
    PaymentListing l;
    fill(l, 2);
    const QString bad = "/nonexistent-folder/x.pdf";
    try {
        exportPdf(l.report.prepare(), bad);
        // FAIL() returns from the test, so the empty report below is not tried if no error comes.
        FAIL() << "no error";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), "Não foi possível gravar o arquivo \"/nonexistent-folder/x.pdf\".");
    }
    QTemporaryDir dir;
    PaymentListing empty;
    // A listing without records has no pages, and exporting it neither throws nor creates a file.
    exportPdf(empty.report.prepare(), dir.filePath("vazio.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.pdf")));
}

} // namespace
