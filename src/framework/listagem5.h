#pragma once
// The listing of the newer screens, built at run time from a data grid (every column),
// a table view of the component pack's grid (every column) or a banded table view
// (its visible columns). Numbers print right-aligned; from the views, texts and dates
// too.

#include "src/framework/relatorio_default5.h"

class QWidget;

namespace db {
class TField;
}

namespace vcl {
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
struct TcxGridDBColumn;
}

namespace quira::framework {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

    void CriaRelatorio(vcl::TDBGrid *Grid);
    void CriaRelatorio(vcl::TcxGridDBTableView *View);
    void CriaRelatorio(vcl::TcxGridDBBandedTableView *View);

    // False when the column did not fit and was left out.
    bool AdicionaColuna(vcl::TDBGrid &Grid, int coluna);
    bool AdicionaColuna(const vcl::TcxGridDBTableView &View, const vcl::TcxGridDBColumn &Column);

private:
    void criaDaVisao(vcl::TcxGridDBTableView *view, bool soVisiveis);
};

// The listing of the view with `titulo` on its header, shown in the preview.
void VisualizaListagem5(vcl::TcxGridDBTableView *view, const QString &titulo, QWidget *owner = nullptr);
void VisualizaListagem5(vcl::TcxGridDBBandedTableView *view, const QString &titulo, QWidget *owner = nullptr);

} // namespace quira::framework
