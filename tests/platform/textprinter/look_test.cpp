// The look of a form: real size, ink in the cells of the columns, the pages in a PDF and
// the grid as text.

#include "platform/textprinter/look_output.h"

#include "platform/rtl/text_file.h"
#include "tests/remittance/small_filesystem.h"

#include <QDir>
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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// The disk fills up before the second report's files: the delivery says so, and the first
// report's PDF and text stay whole and alone, the pages kept being the first's.
TEST(Look, ADeliveryOnAFullDiskKeepsTheFilesAndPagesAsTheyWere)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk));
    const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {64, false, false}, [&] {
        LookOutput look(disk, "boletos", LookOutput::Formats{true, true, false});
        TextDocument first(boletoPage());
        first.place(1, 1, "PRIMEIRO", 0);
        look.deliver(first);
        const QByteArray pdf = readAll(look.pdfPath()), text = readAll(look.textPath());
        {
            QFile filler(disk + "/.cheio");
            filler.open(QIODevice::WriteOnly);
            const QByteArray page(4096, 'x');
            while (filler.write(page) == page.size() && filler.flush()) {
            }
        }
        TextDocument second(boletoPage());
        second.place(3, 5, "SEGUNDO", 0);
        QString said;
        try {
            look.deliver(second);
        } catch (const rtl::TextFileError &e) {
            said = QString::fromUtf8(e.what());
        }
        return QStringList{said, QString::number(look.pageCount()),
                           QString::number(readAll(look.pdfPath()) == pdf && readAll(look.textPath()) == text),
                           QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ')}
            .join('|');
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    EXPECT_EQ(*seen, "Erro ao gravar o arquivo \"" + disk + "/boletos.pdf\": não há espaço livre no disco da pasta "
                         + disk + "|1|1|.cheio boletos.pdf boletos.txt");
}

} // namespace
