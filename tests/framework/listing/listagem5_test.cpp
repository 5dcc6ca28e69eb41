// The newer listing over the component pack's views: which columns it takes and how it
// aligns them.

#include "listing_fixture.h"

#include "platform/vcl/grid_db_table_view.h"
#include "src/framework/listagem5.h"

namespace listagem5_test {

using namespace quira::framework;
using namespace listing_test;

namespace {

// Slack for comparing the measured edge of a printed word with the computed edge of its column.
constexpr double kTol = 1.5;

// Both views get the same columns, with OBS hidden, so differences between the listings come from
// the kind of view. Columns start at 10 and are 10 apart: CODIGO spans 10 to 90, OBS 100 to 220,
// NOME 230 to 380 and VENCIMENTO 390 to 490.
struct Visoes : Tabela {
    vcl::TcxGridDBTableView tabela;
    vcl::TcxGridDBBandedTableView bandas;
    Visoes()
    {
        for (vcl::TcxGridDBTableView *v : {static_cast<vcl::TcxGridDBTableView *>(&tabela),
                                           static_cast<vcl::TcxGridDBTableView *>(&bandas)}) {
            v->DataSource = &fonte;
            v->addColumn("CODIGO", "Código", 80);
            v->addColumn("OBS", "Observação", 120, false);
            v->addColumn("NOME", "Nome", 150);
            v->addColumn("VENCIMENTO", "Vencimento", 100);
        }
    }
};

TEST(Listagem5, TheTableViewListsEveryColumnTheBandedViewOnlyTheVisibleOnes)
{
    Visoes v;
    TF_Listagem5 tabela;
    tabela.CriaRelatorio(&v.tabela);
    const Pdf pdf(tabela.Prepara());
    // Texts from a view print right-aligned: each title ends at its column's right edge.
    EXPECT_NEAR(pdf.word("Observação").xMax, pontos(100 + 120), kTol);
    EXPECT_NEAR(pdf.word("Nome").xMax, pontos(230 + 150), kTol);

    TF_Listagem5 bandas;
    bandas.CriaRelatorio(&v.bandas);
    const Pdf pdfBandas(bandas.Prepara());
    EXPECT_FALSE(pdfBandas.has("Observação"));
    EXPECT_FALSE(pdfBandas.has("Obs1"));
    // Without OBS the name column moves left into its place, from 100 to 250.
    EXPECT_NEAR(pdfBandas.word("Nome").xMax, pontos(100 + 150), kTol);
}

TEST(Listagem5, NumbersAlignRightEverywhereTextsAndDatesOnlyFromTheViews)
{
    Visoes v;
    // The data grid gets the same fields as the views, so alignment can be compared field by
    // field.
    v.colunas({{"CODIGO", "Código", 80}, {"NOME", "Nome", 150}, {"VENCIMENTO", "Vencimento", 100}});
    TF_Listagem5 daGrade, daVisao;
    daGrade.CriaRelatorio(&v.grid);
    daVisao.CriaRelatorio(&v.tabela);
    struct Caso {
        TF_Listagem5 *listagem;
        const char *campo;
        Qt::Alignment lado;
    } casos[] = {
        {&daGrade, "CODIGO", Qt::AlignRight}, {&daGrade, "NOME", Qt::AlignLeft}, {&daGrade, "VENCIMENTO", Qt::AlignLeft},
        {&daVisao, "CODIGO", Qt::AlignRight}, {&daVisao, "NOME", Qt::AlignRight}, {&daVisao, "VENCIMENTO", Qt::AlignRight},
        {&daVisao, "OBS", Qt::AlignRight},
    };
    for (const Caso &c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        // Elements are found by name, a fixed prefix plus the field name, so a change to either
        // prefix in the listing makes these lookups return null.
        auto *titulo = dynamic_cast<report::TextElement *>(c.listagem->ColumnHeaderBand1->element("Titulo_" + campo));
        auto *valor = dynamic_cast<report::TextElement *>(c.listagem->DetailBand1->element("Campo_" + campo));
        // Stops before the null pointers would be dereferenced.
        ASSERT_TRUE(titulo && valor) << c.campo;
        EXPECT_EQ(titulo->alignment, c.lado) << c.campo;
        EXPECT_EQ(valor->alignment, c.lado) << c.campo;
    }
    // On the page the date ends at its column's right edge, after the hidden notes column,
    // which the table view lists too.
    const Pdf pdf(daVisao.Prepara());
    // The sum follows the columns from the left margin to the end of VENCIMENTO, at 490. If OBS
    // were left out, the date would end at 360.
    EXPECT_NEAR(pdf.word("10/12/2026").xMax, pontos(10 + 80 + 10 + 120 + 10 + 150 + 10 + 100), kTol);
}

TEST(Listagem5, AViewWithoutDataSetGivesAListingWithoutColumns)
{
    vcl::TcxGridDBTableView semDados;
    semDados.addColumn("CODIGO", "Código", 80);
    TF_Listagem5 l;
    l.CriaRelatorio(&semDados);
    // The cast selects an overload, since a bare nullptr would fit more than one. Calling again on
    // the same listing shows that a null view adds nothing either.
    l.CriaRelatorio(static_cast<vcl::TcxGridDBBandedTableView *>(nullptr));
    EXPECT_TRUE(l.ColumnHeaderBand1->elements().empty());
    EXPECT_EQ(l.Relatorio.dataSource(), nullptr);
}

} // namespace

} // namespace listagem5_test
