/*
 * Draws prepared reports as images and checks single pixels, so a wrong place, size or scaling
 * shows directly. PixelForm has no margins and is designed in screen pixels, and pageImage() draws
 * at 96 dpi unless told otherwise, so a design position is also the pixel to look at.
 */
#include "report_fixture.h"

#include "platform/report/report_error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A form in screen pixels without margins: what the boleto layouts look like.
struct PixelForm {
    Report report;
    // Belongs to report, and is kept here so that tests can add elements to it.
    Band *band;
    PixelForm()
    {
        report.page.unit = Unit::ScreenPixels;
        report.page.leftMargin = report.page.topMargin = report.page.rightMargin = report.page.bottomMargin = 0;
        band = report.addBand(BandType::Summary, "bandDetalhe", 500);
    }
};

bool dark(QRgb pixel) { return qGray(pixel) < 128; }

int darkPixelsIn(const QImage &image, QRect area)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the <=. The
    // area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

TEST(PictureOutput, anA4PageAt96DpiIs794By1123WithItsDrawingsInPlace)
{
    PixelForm f;
    auto *cut = f.band->add<Shape>("CorteHorizontal", 0, 99, 794, 3);
    cut->kind = Shape::Kind::HorizontalLine;
    cut->penWidth = 1;
    auto *box = f.band->add<Shape>("Quadro", 400, 200, 100, 50);
    box->fill = Qt::black;
    auto *text = f.band->add<Label>("txtLinhaDigitavel3", 20, 300, 300, 20);
    text->caption = "23790.12301 60000.000053 25000.456704 1 99990000010000";
    const QImage page = f.report.prepare().pageImage(0);
    // 210 x 297 mm at 96 dpi are 793.7 x 1122.5 pixels, rounded to whole ones.
    ASSERT_EQ(page.size(), QSize(794, 1123));
    // The line runs through the middle of its box, which covers rows 99 to 101.
    EXPECT_TRUE(dark(page.pixel(300, 100)));
    EXPECT_FALSE(dark(page.pixel(300, 95)));
    EXPECT_TRUE(dark(page.pixel(450, 225)));
    EXPECT_FALSE(dark(page.pixel(399 - 3, 225)));
    EXPECT_GT(darkPixelsIn(page, QRect(20, 300, 300, 20)), 100);   // the glyphs are there
    EXPECT_EQ(darkPixelsIn(page, QRect(20, 330, 300, 20)), 0);
    // At twice the resolution the same page is twice as large.
    EXPECT_EQ(f.report.prepare().pageImage(0, 192).size(), QSize(1587, 2245));
}

TEST(PictureOutput, picturesStretchKeepTheirProportionsOrPrintAtTheirOwnSize)
{
    PixelForm f;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto *stretched = f.band->add<Image>("imgCodigoBarras3", 20, 30, 415, 49);
    stretched->picture = red;
    stretched->stretch = true;
    auto *kept = f.band->add<Image>("ImgQRCode", 500, 30, 200, 100);
    kept->picture = red;
    kept->stretch = true;
    // A square picture in a box of 200 x 100 becomes 100 x 100 at the left, from x = 500 to 600:
    // 590 is red and 690 stays white.
    kept->keepAspect = true;
    auto *natural = f.band->add<Image>("imgLogo", 20, 200, 100, 100);
    natural->picture = red;
    const QImage page = f.report.prepare().pageImage(0);
    EXPECT_EQ(page.pixel(430, 75), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(690, 120), qRgb(255, 255, 255));   // beyond the kept square
    EXPECT_EQ(page.pixel(590, 120), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(25, 205), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(35, 215), qRgb(255, 255, 255));    // 10 pixels of its own
}

TEST(PictureOutput, everyPageBecomesAPngFileAndMonochromePicturesAreOneBit)
{
    PaymentListing l;
    for (int i = 1; i <= 60; ++i)
        l.add(1, "ALFA", QString("D%1").arg(i), "1");
    const PreparedReport prepared = l.report.prepare();
    QTemporaryDir dir;
    const QStringList files = prepared.exportPng(dir.filePath("pagina"));
    // Names are the given prefix with a page number from 1 in three digits, returned in page
    // order.
    ASSERT_EQ(files, QStringList({dir.filePath("pagina-001.png"), dir.filePath("pagina-002.png")}));
    const QImage second(files[1]);
    EXPECT_EQ(second.size(), QSize(794, 1123));
    EXPECT_EQ(prepared.pageImage(0, 96, QImage::Format_Mono).format(), QImage::Format_Mono);
    EXPECT_THROW(prepared.exportPng("/nonexistent-folder/p"), ReportError);
}

} // namespace
