#pragma once
// One column of a listing built at run time: a bold title on the column header band and
// the field on the detail band, each column 10 units right of the one before. A column
// that does not fit on portrait turns the page to landscape (once); one that does not
// fit even then is left out, and the next, narrower columns are still tried.

#include <QString>
#include <vector>

namespace report {
class Band;
}

namespace vcl {
class TDBGrid;
}

namespace quira::framework {

class RelatorioDefaultBase;

struct ColunaListagem {
    QString campo;
    QString titulo;
    double largura = 0;
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Space between one column and the next, and before the first.
constexpr double kEspacoColunas = 10;
// Font size of the column titles and values.
constexpr double kFonteColunas = 8;

// The data grid's columns (indexes into its column list) in the order on screen, where
// the user may have moved them.
std::vector<int> OrdemColunasGrid(vcl::TDBGrid &grid);
// The width a column has on the grid (the user may have dragged it), else its own, else
// the field's display width as the grid would give it.
int LarguraColunaGrid(vcl::TDBGrid &grid, int coluna);

// True when the column is on the listing, false when it was left out.
bool AdicionaColunaListagem(RelatorioDefaultBase &relatorio, report::Band &cabecalho, report::Band &detalhe,
                            const ColunaListagem &coluna);

} // namespace quira::framework
