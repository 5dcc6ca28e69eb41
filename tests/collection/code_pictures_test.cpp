#include "src/collection/cob_cod_bar.h"
#include "src/collection/exception.h"
#include "src/collection/qr_code.h"
#include "src/collection/titulo.h"

#include "febraban_checker.h"
#include "sample_titles.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::collection;

namespace {

// The picture as it sits on paper: white around it, each pixel column drawn three
// times wider, as a printer at boleto size would.
QImage onPaper(const QImage &picture, int scale)
{
    QImage page(picture.width() * scale + 80, picture.height() * scale + 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawImage(QRect(40, 20, picture.width() * scale, picture.height() * scale), picture);
    return page;
}

// zbarimg's reading of a PNG, "I2/5:..." or "QR-Code:..." lines; empty when it read nothing.
QByteArray zbarBytes(const QImage &image, const QString &symbology, const QStringList &extra = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath("code.png");
    if (!image.save(path, "PNG"))
        return "(not saved)";
    QProcess zbarimg;
    zbarimg.start("zbarimg", QStringList{"--quiet", "--raw", "-Sdisable", "-S" + symbology + ".enable"} + extra
                                 + QStringList{path});
    if (!zbarimg.waitForFinished(20000))
        return "(zbarimg did not finish)";
    QByteArray out = zbarimg.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

QString zbar(const QImage &image, const QString &symbology)
{
    return QString::fromUtf8(zbarBytes(image, symbology)).trimmed();
}

} // namespace

TEST(GetBarras, InterleavesPairsBetweenStartAndStop)
{
    TcbCobCodBar code;
    code.Codigo = "";
    EXPECT_EQ(code.GetBarras(), "0000100");
    code.Codigo = "12";
    EXPECT_EQ(code.GetBarras(), "00001001000011100");
    code.Codigo = "5";
    TcbCobCodBar padded;
    padded.Codigo = "05";
    EXPECT_EQ(code.GetBarras(), padded.GetBarras());
    code.Codigo = "12A4";
    EXPECT_EQ(code.GetBarras(), "Erro");
}

TEST(Imagem, NarrowOneWideThreeFiftyHigh)
{
    TcbCobCodBar code;
    code.Codigo = "12";
    const QImage image = code.Imagem();
    EXPECT_EQ(image.height(), 50);
    // Start 4 narrow, "1" and "2" interleaved (4 wide, 6 narrow), stop wide + 2 narrow.
    EXPECT_EQ(image.width(), 4 + (4 * 3 + 6) + (3 + 2));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));   // first start bar
    EXPECT_EQ(image.pixelColor(1, 49), QColor(Qt::white));  // first start space
    code.Codigo = "12A4";
    const QImage erro = code.Imagem();
    EXPECT_EQ(erro.height(), 50);
    bool anyBlack = false;
    for (int x = 0; x < erro.width(); ++x)
        for (int y = 0; y < erro.height(); ++y)
            anyBlack |= erro.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(anyBlack) << "the word Erro is drawn";
}

TEST(Imagem, ZbarReadsTheFortyFourDigitsBack)
{
    for (const char *bank : {"341", "237", "104", "001", "021", "756"}) {
        TcbTitulo t;
        samples::fill(t, bank);
        const TcbCobCodBar code = t.CodigoBarra();
        const QString read = zbar(onPaper(code.Imagem(), 3), "i25");
        EXPECT_EQ(read, code.Codigo) << bank;
        EXPECT_EQ(febraban::checkBarCode(read, {bank, t.DataVencimento, 123456}), QString()) << bank;
    }
}

TEST(DesenharQRCode, ZbarReadsTheExactText)
{
    const QString pix = QString::fromUtf8(
        "00020101021226830014BR.GOV.BCB.PIX2561qrcodes.exemplo.com.br/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"
        "5204000053039865406123.455802BR5920INDUSTRIA EXEMPLO SA6009SAO PAULO62070503***6304ABCD");
    QImage bitmap(5, 5, QImage::Format_RGB32);
    DesenharQRCode(pix, bitmap);
    EXPECT_EQ(bitmap.width(), bitmap.height());
    // Version n has 17 + 4n modules, plus one quiet module on each side.
    EXPECT_EQ((bitmap.width() - 2 - 17) % 4, 0);
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(Qt::white));  // quiet zone
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(Qt::black));  // finder pattern corner
    EXPECT_EQ(zbar(onPaper(bitmap, 4), "qrcode"), pix);

    // Plain bytes: an accented text is its UTF-8 bytes, with no byte-order mark in front.
    const QString accented = QString::fromUtf8("Cobrança São João");
    DesenharQRCode(accented, bitmap);
    EXPECT_EQ(zbarBytes(onPaper(bitmap, 4), "qrcode", {"-Sbinary"}), accented.toUtf8());
}

TEST(DesenharQRCode, TextTooLongForAnySymbolFails)
{
    QImage bitmap;
    EXPECT_THROW(DesenharQRCode(QString(8000, u'A'), bitmap), Exception);
}
