/*
 * Turns a data grid into a printable report: the constructor sets up the bands, CriaRelatorio
 * attaches the data set and walks the grid's columns, and AdicionaColunaListagem places each
 * visible one or leaves it out. VisualizaListagem runs the sequence on a local report: columns,
 * then title, then preview.
 */
#include "src/framework/listagem.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/listagem_coluna.h"

namespace quira::framework {

namespace {

// Left when the grid has no model or its model gives no alignment for that header.
Qt::Alignment alinhamentoTitulo(const vcl::TDBGrid &grid, int coluna)
{
    const QVariant a = grid.model() ? grid.model()->headerData(coluna, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft);
}

} // namespace

TF_Listagem::TF_Listagem()
{
    Relatorio.name = QStringLiteral("TF_Listagem");
    QRBand2->height = 49;
    QRImage1->height = 41;
    QRShape1->visible = false;
    QRShape2->visible = false;
    // AdicionaColunaListagem sizes its elements from the band heights: 18 - 4 = 14 for a title, 14
    // - 2 = 12 for a value.
    ColumnHeaderBand1 = Relatorio.addBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    ColumnHeaderBand1->color = QColor(192, 192, 192);
    DetailBand1 = Relatorio.addBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 14);
    DetailBand1->color = Qt::white;
}

void TF_Listagem::CriaRelatorio(vcl::TDBGrid *Grid)
{
    db::TDataSet *ds = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    if (!ds)
        return;
    SetDataSet(ds);
    // The order holds indexes into Columns(), not screen positions, so the same number serves the
    // Visible test and AdicionaColuna.
    for (int coluna : OrdemColunasGrid(*Grid))
        if (Grid->Columns().at(std::size_t(coluna)).Visible)
            AdicionaColuna(*Grid, coluna);
}

bool TF_Listagem::AdicionaColuna(vcl::TDBGrid &Grid, int coluna)
{
    const vcl::TColumn &c = Grid.Columns().at(std::size_t(coluna));
    return AdicionaColunaListagem(*this, *ColumnHeaderBand1, *DetailBand1,
                                  {c.FieldName, c.Title, double(LarguraColunaGrid(Grid, coluna)),
                                   alinhamentoTitulo(Grid, coluna), c.Alignment});
}

void VisualizaListagem(vcl::TDBGrid *grid, const QString &titulo, QWidget *owner)
{
    TF_Listagem listagem;
    listagem.CriaRelatorio(grid);
    listagem.QRLabel1->caption = titulo;
    listagem.Preview(owner);
}

} // namespace quira::framework
