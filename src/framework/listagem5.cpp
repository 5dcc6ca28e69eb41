/*
 * Builds a listing from a data grid or a table view through overloads that find the data set,
 * attach it to the report and then add the columns one by one. Both view overloads meet in
 * criaDaVisao, and visualiza runs build, title and preview for either view type. A column's
 * alignment follows from its field's data type and serves its title and its values alike.
 */
#include "src/framework/listagem5.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/grid_db_table_view.h"
#include "src/framework/listagem_coluna.h"

namespace quira::framework {

namespace {

// A null field counts as not numeric, so its column ends up on the left.
bool numerico(const db::TField *f)
{
    if (!f)
        return false;
    switch (f->DataType()) {
    case db::ftInteger: case db::ftFloat: case db::ftCurrency: return true;
    default: return false;
    }
}

// The views print texts and dates right-aligned as well.
bool alinhaADireitaNaVisao(const db::TField *f)
{
    if (numerico(f))
        return true;
    // The false from numerico may mean a null field or just another type, so null is tested again
    // before DataType() is called.
    if (!f)
        return false;
    switch (f->DataType()) {
    case db::ftString: case db::ftDate: case db::ftDateTime: return true;
    default: return false;
    }
}

Qt::Alignment lado(bool direita) { return direita ? Qt::AlignRight : Qt::AlignLeft; }

// A missing grid or data source gives null as well, so callers test one result.
db::TDataSet *dataSetDe(vcl::TDBGrid *grid) { return grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr; }

} // namespace

TF_Listagem5::TF_Listagem5()
{
    Relatorio.name = QStringLiteral("TF_Listagem5");
    QRBand2->height = 66;
    QRImage1->height = 61;
    QRLabel1->top = 40;
    QRShape2->visible = false;
    ShapeRodape->visible = false;
    ColumnHeaderBand1 = Relatorio.addBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->color = QColor(192, 192, 192);
    DetailBand1 = Relatorio.addBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 17);
}

void TF_Listagem5::CriaRelatorio(vcl::TDBGrid *Grid)
{
    db::TDataSet *ds = dataSetDe(Grid);
    if (!ds)
        return;
    SetDataSet(ds);
    // Unlike TF_Listagem, there is no Visible test here: a hidden column is listed too, with a
    // width from the fallbacks of LarguraColunaGrid.
    for (int coluna : OrdemColunasGrid(*Grid))
        AdicionaColuna(*Grid, coluna);
}

// The overload is picked by the pointer's declared type: a banded view passed as a plain
// TcxGridDBTableView pointer lands here and has its hidden columns listed.
void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBTableView *View) { criaDaVisao(View, false); }

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBBandedTableView *View) { criaDaVisao(View, true); }

void TF_Listagem5::criaDaVisao(vcl::TcxGridDBTableView *view, bool soVisiveis)
{
    db::TDataSet *ds = view ? view->DataSet() : nullptr;
    if (!ds)
        return;
    SetDataSet(ds);
    for (const vcl::TcxGridDBColumn &c : view->Columns)
        if (c.Visible || !soVisiveis)
            AdicionaColuna(*view, c);
}

bool TF_Listagem5::AdicionaColuna(vcl::TDBGrid &Grid, int coluna)
{
    const vcl::TColumn &c = Grid.Columns().at(std::size_t(coluna));
    db::TDataSet *ds = dataSetDe(&Grid);
    const Qt::Alignment a = lado(numerico(ds ? ds->FindField(c.FieldName) : nullptr));
    return AdicionaColunaListagem(*this, *ColumnHeaderBand1, *DetailBand1,
                                  {c.FieldName, c.Title, double(LarguraColunaGrid(Grid, coluna)), a, a});
}

bool TF_Listagem5::AdicionaColuna(const vcl::TcxGridDBTableView &View, const vcl::TcxGridDBColumn &Column)
{
    // A string column goes right here but left when it comes from a data grid, where just the
    // numeric types go right.
    const Qt::Alignment a = lado(alinhaADireitaNaVisao(View.FieldOf(Column)));
    return AdicionaColunaListagem(*this, *ColumnHeaderBand1, *DetailBand1,
                                  {Column.FieldName, Column.Caption, double(View.WidthOf(Column)), a, a});
}

namespace {

// View keeps the caller's declared type, and that type picks the CriaRelatorio overload. Taking
// the base view type instead would send banded views to the overload that also lists hidden
// columns.
template <class View>
void visualiza(View *view, const QString &titulo, QWidget *owner)
{
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(view);
    listagem.QRLabel1->caption = titulo;
    listagem.Preview(owner);
}

} // namespace

void VisualizaListagem5(vcl::TcxGridDBTableView *view, const QString &titulo, QWidget *owner)
{
    visualiza(view, titulo, owner);
}

void VisualizaListagem5(vcl::TcxGridDBBandedTableView *view, const QString &titulo, QWidget *owner)
{
    visualiza(view, titulo, owner);
}

} // namespace quira::framework
