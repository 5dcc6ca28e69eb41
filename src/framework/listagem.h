#pragma once
// The listing of a data grid built at run time: one title and one field per visible
// column, in the grid's order, turned to landscape when the columns do not fit and
// leaving out what still does not fit. The list screens print with it.

#include "src/framework/relatorio_default.h"

class QWidget;

namespace vcl {
class TDBGrid;
}

namespace quira::framework {

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();

    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

    // The report walks the grid's data set; a grid without one gives an empty listing.
    void CriaRelatorio(vcl::TDBGrid *Grid);
    // Column `coluna` of the grid's column list; false when it did not fit.
    bool AdicionaColuna(vcl::TDBGrid &Grid, int coluna);
};

// The listing of the grid with `titulo` on its header, shown in the preview.
void VisualizaListagem(vcl::TDBGrid *grid, const QString &titulo, QWidget *owner = nullptr);

} // namespace quira::framework
