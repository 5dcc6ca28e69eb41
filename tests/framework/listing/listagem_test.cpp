// Listings of a data grid drawn to PDF: where the columns land, when the page turns,
// what is left out.

#include "listing_fixture.h"

#include "src/framework/listagem.h"
#include "src/framework/listagem5.h"

#include <QHeaderView>

namespace listagem_test {

using namespace quira::framework;
using namespace listing_test;

namespace {

// The tolerance equals two layout pixels (1.5 / 0.75), well below the 10-pixel gap between
// columns, so a column that loses or gains a gap still fails.
constexpr double kTol = 1.5;  // points

// Each column starts where the one before it ends, plus 10 pixels: 10, then 10 + 60 + 10 = 80,
// then 80 + 200 + 10 = 290. The last one ends at 390, well inside the portrait width, so the page
// stays upright.
TEST(Listagem, ColumnsThatFitPrintOnPortraitTenPixelsApartWithTheirAlignment)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 60, Qt::AlignRight},
               {"NOME", "Nome", 200, Qt::AlignLeft},
               {"VALOR", "Valor", 100, Qt::AlignRight}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    l.QRLabel1->caption = "Listagem Fornecedores";
    EXPECT_FALSE(l.Paisagem());
    const Pdf pdf(l.Prepara());

    ASSERT_EQ(pdf->pageCount(), 1);
    EXPECT_NEAR(pdf->pageSizes[0].width(), 595.3, 1);
    EXPECT_NEAR(pdf.word("Código").xMin, pontos(10), kTol);
    EXPECT_NEAR(pdf.word("Nome").xMin, pontos(80), kTol);
    EXPECT_NEAR(pdf.word("Valor").xMin, pontos(290), kTol);  // titles keep the grid's left
    EXPECT_NEAR(pdf.word("ALFA1").xMin, pontos(80), kTol);
    // Values take the column's alignment: the amount ends at its column's right edge.
    const PdfWord codigo = pdf.word("3");
    // The column starts at 10 and is 60 wide, so right-aligned values end at 70. The third row's
    // code is used because a "1" would also match the page number, and word() accepts a single
    // match only.
    EXPECT_NEAR(codigo.xMax, pontos(70), kTol);
    // Vertical positions grow down the page, so the third row has the larger yMin.
    EXPECT_GT(codigo.yMin, pdf.word("ALFA1").yMin);
    EXPECT_TRUE(pdf.has("Fornecedores"));
    EXPECT_NEAR(pdf.word("Emissão:").xMin, pontos(318), kTol);
    EXPECT_NEAR(pdf.word("Página:").xMin, pontos(590), kTol);
}

// The lefts are 10, 320, 630 and 840. The third column ends at 830, past the 718 pixels of the
// portrait band, and the fourth ends at 1040, just inside the 718 + 328 = 1046 of landscape.
TEST(Listagem, ColumnsTooWideForPortraitTurnThePageOnceAndMoveTheFooter)
{
    Tabela t;
    // The third column passes the portrait width; so does the fourth, which fits landscape.
    t.colunas({{"CODIGO", "Código", 300}, {"NOME", "Nome", 300}, {"VALOR", "Valor", 200},
               {"VENCIMENTO", "Vencimento", 200}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    EXPECT_TRUE(l.Paisagem());
    const Pdf pdf(l.Prepara());

    ASSERT_EQ(pdf->pageCount(), 1);
    EXPECT_NEAR(pdf->pageSizes[0].width(), 841.9, 1);
    EXPECT_NEAR(pdf.word("Valor").xMin, pontos(630), kTol);
    EXPECT_NEAR(pdf.word("Vencimento").xMin, pontos(840), kTol);
    EXPECT_TRUE(pdf.has("10/12/2026"));
    // Moved 328 once, not once per column that passed the portrait width.
    EXPECT_NEAR(pdf.word("Emissão:").xMin, pontos(318 + 328), kTol);
    EXPECT_NEAR(pdf.word("Página:").xMin, pontos(590 + 328), kTol);
    // The page number stays right-aligned at the wider band's edge, and so does the title.
    double direita = 0;
    // The first row's code is also a "1", so the rightmost match is taken as the page number.
    for (const PdfWord &w : pdf->find("1", 1))
        direita = std::max(direita, w.xMax);
    EXPECT_NEAR(direita, pontos(718 + 328), kTol);
    EXPECT_NEAR(pdf.word("Relatório").xMax, pontos(l.Relatorio.bandWidth()), kTol);
}

// The first two columns end at 310 and 620, so the third would run from 630 to 1230, past even the
// landscape width of 1046. It is dropped without advancing the position, and the last column
// starts at 630 and ends at 710.
TEST(Listagem, AColumnWiderThanLandscapeIsLeftOutAndALaterNarrowOneStillPrints)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 300}, {"VALOR", "Valor", 300}, {"OBS", "Observação", 600},
               {"NOME", "Nome", 80}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    const Pdf pdf(l.Prepara());

    // Without the dropped column everything ends at 710 and would fit the 718 pixels of portrait,
    // so the turn can only come from that column.
    EXPECT_NEAR(pdf->pageSizes[0].width(), 841.9, 1);  // the dropped column had turned it
    EXPECT_FALSE(pdf.has("Observação"));
    EXPECT_FALSE(pdf.has("Obs1"));
    // The narrow column takes the place the wide one left.
    EXPECT_NEAR(pdf.word("Nome").xMin, pontos(630), kTol);
    EXPECT_NEAR(pdf.word("GAMA3").xMin, pontos(630), kTol);
    // Title and value are created in pairs, so both bands must hold the same three columns.
    EXPECT_EQ(l.ColumnHeaderBand1->elements().size(), 3u);
    EXPECT_EQ(l.DetailBand1->elements().size(), 3u);
}

// In the first listing the hidden column takes no room, so the third starts at 10 + 100 + 10 =
// 120. In the newer one it keeps its place at 120 and pushes the third to 230.
TEST(Listagem, HiddenColumnsAreLeftOutOfTheListingButNotOfTheNewerOnesGridListing)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 100}, {"NOME", "Nome", 100, Qt::AlignLeft, false}, {"OBS", "Observação", 100}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    const Pdf pdf(l.Prepara());
    EXPECT_FALSE(pdf.has("Nome"));
    EXPECT_FALSE(pdf.has("ALFA1"));
    EXPECT_NEAR(pdf.word("Observação").xMin, pontos(120), kTol);

    TF_Listagem5 l5;
    l5.CriaRelatorio(&t.grid);
    const Pdf pdf5(l5.Prepara());
    EXPECT_NEAR(pdf5.word("Nome").xMin, pontos(120), kTol);
    EXPECT_NEAR(pdf5.word("Observação").xMin, pontos(230), kTol);
}

TEST(Listagem, TheGridsColumnOrderOnScreenIsTheListingsOrder)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 100}, {"NOME", "Nome", 100}});
    // This moves only the header's visual position; the column list itself keeps its order, so a
    // listing that followed the list would fail.
    t.grid.horizontalHeader()->moveSection(1, 0);
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    const Pdf pdf(l.Prepara());
    EXPECT_NEAR(pdf.word("Nome").xMin, pontos(10), kTol);
    EXPECT_NEAR(pdf.word("Código").xMin, pontos(120), kTol);
}

TEST(Listagem, AGridWithoutDataSetGivesAListingWithoutColumns)
{
    vcl::TDBGrid semDados;
    TF_Listagem l;
    l.CriaRelatorio(&semDados);
    // A null grid must be accepted as well, and must leave the report as empty as a grid without a
    // data set does.
    l.CriaRelatorio(nullptr);
    EXPECT_TRUE(l.ColumnHeaderBand1->elements().empty());
    EXPECT_TRUE(l.DetailBand1->elements().empty());
    EXPECT_EQ(l.Relatorio.dataSource(), nullptr);
    EXPECT_FALSE(l.Paisagem());
}

TEST(Listagem, AnEmptyDataSetPrintsNothingWhileTheNewerListingPrintsItsPage)
{
    Tabela t(0);
    t.colunas({{"CODIGO", "Código", 100}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    EXPECT_EQ(l.Prepara().pageCount(), 0);
    TF_Listagem5 l5;
    l5.CriaRelatorio(&t.grid);
    const report::PreparedReport pages = l5.Prepara();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_TRUE(pages.pageTexts(0).contains("Código"));
}

// The listing walks all 100 rows of the same data set the grid shows, so it has to come back to
// the starting record and re-enable the controls. Record 7 counts from one and the grid's row 6
// from zero, so both name the same row.
TEST(Listagem, PrintingLeavesTheGridOnItsRecord)
{
    Tabela t(100);
    t.colunas({{"CODIGO", "Código", 100}});
    t.dados.SetRecNo(7);
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    EXPECT_EQ(l.Prepara().pageCount(), 2);
    EXPECT_EQ(t.dados.RecNo(), 7);
    EXPECT_EQ(t.grid.currentRow(), 6);
    EXPECT_FALSE(t.dados.ControlsDisabled());
}

} // namespace

} // namespace listagem_test
