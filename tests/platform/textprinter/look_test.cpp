// The look of a form: real size, ink in the cells of the columns, the pages in a PDF and
// the grid as text.

#include "platform/textprinter/look_output.h"

#include "platform/rtl/text_file.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace textprinter;

namespace {

PrinterSettings boletoPage()
{
    PrinterSettings s;
    s.lines = 24;
    s.columns = 82;
    s.lpp = TLinhasPorPolegada::Seis;
    s.pitch = TFonteTamanho::S12cpp;
    return s;
}

// Dark pixels inside a rectangle given in 1/120 inch of the form.
int ink(const QImage &image, int dpi, int x0, int y0, int x1, int y1)
{
    const double k = double(dpi) / kTicksPerInch;
    int dark = 0;
    for (int y = int((kLookGutterTicks + y0) * k); y < int((kLookGutterTicks + y1) * k); ++y)
        for (int x = int((kLookGutterTicks + x0) * k); x < int((kLookGutterTicks + x1) * k); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

TEST(Look, APageIsDrawnAtItsRealSizeWithTheTextsInTheirCells)
{
    TextDocument document(boletoPage());
    document.place(5, 11, "XXXXXXXXXX", 0);  // 12 cpi: 10 cells from x = 100
    document.place(7, 11, "XXXXXXXXXX", comp20);  // the same ten characters in 6 cells
    const int dpi = 120;
    const QImage image = renderPage(document.settings(), document.pages().front(), dpi);
    // 82 columns at 12 cpi by 24 lines at 6 lpi, plus the margin of numbers and ruler.
    EXPECT_EQ(image.width(), int((82 * 10 + kLookGutterTicks * 1.5) * dpi / kTicksPerInch + 0.5));
    EXPECT_EQ(image.height(), int((24 * 20 + kLookGutterTicks * 1.5) * dpi / kTicksPerInch + 0.5));
    const int line5 = 4 * 20, line7 = 6 * 20;
    EXPECT_GT(ink(image, dpi, 100, line5, 200, line5 + 20), 100);
    EXPECT_EQ(ink(image, dpi, 200, line5 + 2, 260, line5 + 18), 0);
    EXPECT_GT(ink(image, dpi, 100, line7, 160, line7 + 20), 100);
    EXPECT_EQ(ink(image, dpi, 162, line7 + 2, 220, line7 + 18), 0);
    EXPECT_EQ(ink(image, dpi, 0, line5 + 22, 820, line7 - 2), 0);  // line 6 stays blank
}

TEST(Look, ReportsBecomeOnePdfATextAndPictures)
{
    QTemporaryDir dir;
    LookOutput look(dir.path(), "boletos", LookOutput::Formats{true, true, true});
    TextDocument first(boletoPage());
    first.place(1, 1, "PRIMEIRO", 0);
    first.newPage();
    first.place(2, 3, "SEGUNDO", 0);
    look.deliver(first);
    TextDocument second(boletoPage());
    second.place(3, 5, "TERCEIRO", 0);
    look.deliver(second);
    EXPECT_EQ(look.pageCount(), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_FALSE(QImage(look.pngPath(page)).isNull()) << page;
    QFile pdf(look.pdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 3);
    const QStringList text = rtl::readTextLines(look.textPath());
    ASSERT_EQ(text.size(), 3 * 25);
    EXPECT_EQ(text[0], "--- página 1 ---");
    EXPECT_EQ(text[1], "PRIMEIRO");
    EXPECT_EQ(text[25 + 2], "  SEGUNDO");
    EXPECT_EQ(text[50 + 3], "    TERCEIRO");
}

} // namespace
