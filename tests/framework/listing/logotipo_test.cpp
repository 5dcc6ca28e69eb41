// The company logo on the report bases: read once per report, whatever runs it again.

#include "listing_fixture.h"

#include "platform/oracle/oracle.h"
#include "src/framework/listagem.h"
#include "src/framework/listagem5.h"
#include "tests/support/db_fixture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

using namespace quira::framework;
using namespace listing_test;

namespace {

// The image is one flat colour and PNG is lossless, so a test can tell which logo was printed from
// a single pixel.
QByteArray png(QColor cor)
{
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The logo drawn on the first page, or a null picture.
QImage logotipoImpresso(const report::PreparedReport &pages)
{
    // first() must not be called on an empty list, so a report without pages leaves early with a
    // null picture.
    if (pages.isEmpty())
        return {};
    for (const report::PageItem &item : pages.pages.first().items)
        if (item.kind == report::PageItem::Kind::Image)
            return item.image;
    return {};
}

class Logotipo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        // The company row goes in before the package call that makes company 1 the current one.
        // The logo is stored afterwards, by an update that needs this row to exist.
        m_db = std::make_unique<quira::test::DbFixture>(QStringList{
            "insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Alfa Industria Ltda')",
            "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"});
        gravaLogotipo(png(Qt::red));
    }
    // Overwrites the logo of company 1. The bytes travel as a blob parameter, so a test can also
    // store bytes that are no picture, or none at all.
    void gravaLogotipo(const QByteArray &bytes)
    {
        db::TQuery q("Data_Base");
        q.SQL.SetText("update QUIRA_FIS.EMPRESA set LOGOTIPO = :L where CODIGO_EMPRESA = 1");
        q.ParamByName("L")->SetAsBlob(bytes);
        q.ExecSQL();
    }
    std::unique_ptr<quira::test::DbFixture> m_db;
};

// Changes the stored logo between preview and print of one report object. The picture must still
// be red after printing, which shows that the second run did not read the table again; a new
// object then has to come out blue. The grava callback does the writing because this free function
// cannot reach the fixture.
template <class Listagem>
void previewThenPrintReadsTheLogoOnce(const std::function<void(const QByteArray &)> &grava)
{
    Tabela t(200);  // a few pages, so the header prints more than once
    t.colunas({{"CODIGO", "Código", 100}});
    Visualizacoes telas;
    ImpressoraPdf impressora;
    Listagem l;
    l.CriaRelatorio(&t.grid);
    // The preview runner set by telas collects the pages, so no window opens and the call returns
    // at once.
    l.Preview();
    ASSERT_EQ(telas.paginas.size(), 1u);
    ASSERT_GE(telas.paginas[0].pageCount(), 3);
    EXPECT_EQ(logotipoImpresso(telas.paginas[0]).pixelColor(5, 5), QColor(Qt::red));

    grava(png(Qt::blue));
    // The printer setup made by impressora sends this to a file, whose page count is checked
    // below.
    l.Print();
    EXPECT_TRUE(QFileInfo::exists(impressora.path));
    EXPECT_EQ(l.QRImage1->picture.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_GE(PdfProbe(impressora.path).pageCount(), 3);

    // A new report reads the logo as it now is.
    Listagem outra;
    outra.CriaRelatorio(&t.grid);
    EXPECT_EQ(logotipoImpresso(outra.Prepara()).pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(Logotipo, PreviewedThenPrintedTheListingReadsItOnce)
{
    previewThenPrintReadsTheLogoOnce<TF_Listagem>([this](const QByteArray &b) { gravaLogotipo(b); });
}

TEST_F(Logotipo, PreviewedThenPrintedTheNewerListingReadsItOnce)
{
    previewThenPrintReadsTheLogoOnce<TF_Listagem5>([this](const QByteArray &b) { gravaLogotipo(b); });
}

TEST_F(Logotipo, AnUnreadableOrMissingLogoLeavesTheImageEmptyAndTheReportPrints)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 100}});
    // Neither undecodable bytes nor an empty value may stop the report. The logo counts as loaded
    // in both cases although the picture is null, so the flag says that the reading was done, not
    // that it gave an image.
    for (const QByteArray &bytes : {QByteArray("not a picture"), QByteArray()}) {
        gravaLogotipo(bytes);
        TF_Listagem l;
        l.CriaRelatorio(&t.grid);
        const report::PreparedReport pages = l.Prepara();
        EXPECT_TRUE(l.LogotipoCarregado());
        EXPECT_TRUE(l.QRImage1->picture.isNull());
        ASSERT_EQ(pages.pageCount(), 1);
        EXPECT_TRUE(pages.pageTexts(0).contains("Código"));
    }
}

TEST_F(Logotipo, ADisabledImageIsNotRead)
{
    Tabela t;
    TF_Listagem l;
    // Visibility has to be switched off before Prepara, which is where the logo would be read. The
    // stored logo is a valid red one, so a null picture here can only mean it was skipped.
    l.QRImage1->visible = false;
    l.CriaRelatorio(&t.grid);
    l.Prepara();
    EXPECT_FALSE(l.LogotipoCarregado());
    EXPECT_TRUE(l.QRImage1->picture.isNull());
}

} // namespace
