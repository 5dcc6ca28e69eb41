// The print action of the list screens: the listing of whichever grid the screen
// assigned, titled after the screen, in the preview.

#include "listing_fixture.h"

#include "platform/vcl/grid_db_table_view.h"
#include "src/framework/entry_grid2.h"

using namespace quira::framework;
using namespace listing_test;

namespace {

// Three grids over the same data, with different titles: "Nome" in the data grid, "Nome do Banco"
// in the views. The words on the page thus tell which grid was listed. OBS is hidden in both
// views.
class Lista : public TF_EntryGrid2 {
public:
    Lista()
    {
        setWindowTitle("Bancos");
        t.colunas({{"CODIGO", "Código", 60, Qt::AlignRight}, {"NOME", "Nome", 200}});
        view.DataSource = &t.fonte;
        view.addColumn("NOME", "Nome do Banco", 200);
        view.addColumn("OBS", "Observação", 150, false);
        banded.DataSource = &t.fonte;
        banded.addColumn("NOME", "Nome do Banco", 200);
        banded.addColumn("OBS", "Observação", 150, false);
    }
    Tabela t;
    vcl::TcxGridDBTableView view;
    vcl::TcxGridDBBandedTableView banded;
};

TEST(EntryGridPrint, TheDataGridIsListedTitledAfterTheScreen)
{
    Visualizacoes telas;
    Lista lista;
    lista.Grid = &lista.t.grid;
    lista.cxGridTV = &lista.view;  // the data grid comes first
    // A disabled button ignores click(), so it is enabled by hand here.
    lista.B_Print->setEnabled(true);
    lista.B_Print->click();
    ASSERT_EQ(telas.paginas.size(), 1u);
    const Pdf pdf(telas.paginas[0]);
    ASSERT_EQ(pdf->pageCount(), 1);
    EXPECT_TRUE(pdf.has("Listagem"));
    EXPECT_TRUE(pdf.has("Bancos"));
    // Left margin 10, the 60 of the first column and a gap of 10 place the second column at 80.
    EXPECT_NEAR(pdf.word("Nome").xMin, pontos(80), 1.5);
    EXPECT_TRUE(pdf.has("BETA2"));
    // Words are matched whole: the screen title "Bancos" does not count as "Banco", which would
    // come from the view's column title.
    EXPECT_FALSE(pdf.has("Banco"));
    // Ctrl+P reaches the same action.
    lista.Imprime1->trigger();
    EXPECT_EQ(telas.paginas.size(), 2u);
}

TEST(EntryGridPrint, WithoutADataGridTheTableViewThenTheBandedViewIsListed)
{
    Visualizacoes telas;
    Lista lista;
    // Both views are assigned at first, so the first listing shows that the table view wins;
    // clearing it lets the banded view have its turn.
    lista.cxGridTV = &lista.view;
    lista.cxGridBandTV = &lista.banded;
    lista.B_PrintClick(nullptr);
    lista.cxGridTV = nullptr;
    lista.B_PrintClick(nullptr);
    ASSERT_EQ(telas.paginas.size(), 2u);
    const Pdf tabela(telas.paginas[0]);
    EXPECT_TRUE(tabela.has("Banco"));
    EXPECT_TRUE(tabela.has("Observação"));  // a table view lists every column
    EXPECT_TRUE(tabela.has("Listagem"));
    const Pdf bandas(telas.paginas[1]);
    EXPECT_TRUE(bandas.has("Banco"));
    // The banded view leaves out its hidden column, unlike the table view.
    EXPECT_FALSE(bandas.has("Observação"));
    EXPECT_TRUE(bandas.has("GAMA3"));
}

TEST(EntryGridPrint, WithNoGridAssignedNothingIsShown)
{
    Visualizacoes telas;
    Lista lista;
    // With all grid pointers unset the handler must return quietly, without opening an empty
    // preview.
    lista.B_PrintClick(nullptr);
    EXPECT_TRUE(telas.paginas.empty());
}

} // namespace
