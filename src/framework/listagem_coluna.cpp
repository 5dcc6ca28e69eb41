/*
 * Works out the order of a listing's columns, the width of each, and where its title and field go
 * on the two bands. Callers take the order first, then add the columns one at a time. The position
 * is not stored anywhere: each column starts from the right edge of what the header band already
 * holds, so a rejected column has to come off both bands.
 */
#include "src/framework/listagem_coluna.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/report/band.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/relatorio_default_base.h"

#include <QHeaderView>
#include <algorithm>

namespace quira::framework {

std::vector<int> OrdemColunasGrid(vcl::TDBGrid &grid)
{
    const int count = int(grid.Columns().size());
    const QHeaderView *header = grid.horizontalHeader();
    std::vector<int> ordem;
    for (int visual = 0; visual < count; ++visual) {
        // Dragging the last of three columns to the front gives 2, 0, 1. When the header's section
        // count differs from the column list, its indexes might not fit the list, so the list's
        // own order is used.
        const int coluna = header && header->count() == count ? header->logicalIndex(visual) : visual;
        if (coluna >= 0)
            ordem.push_back(coluna);
    }
    return ordem;
}

int LarguraColunaGrid(vcl::TDBGrid &grid, int coluna)
{
    const vcl::TColumn &c = grid.Columns().at(std::size_t(coluna));
    if (!grid.isColumnHidden(coluna) && grid.columnWidth(coluna) > 0)
        return grid.columnWidth(coluna);
    if (c.Width > 0)
        return c.Width;
    db::TDataSet *ds = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
    const db::TField *f = ds ? ds->FindField(c.FieldName) : nullptr;
    // With characters averaging 7 pixels, a field 20 wide gives 20 * 7 + 8 = 148; one 3 wide gives
    // 29, raised to 40, and one 60 wide gives 428, cut to 400. Without a field, 10 characters are
    // assumed.
    return std::clamp((f ? f->DisplayWidth() : 10) * grid.fontMetrics().averageCharWidth() + 8, 40, 400);
}

bool AdicionaColunaListagem(RelatorioDefaultBase &relatorio, report::Band &cabecalho, report::Band &detalhe,
                            const ColunaListagem &coluna)
{
    const double esquerda = cabecalho.contentRight() + kEspacoColunas;
    auto *titulo = cabecalho.add<report::Label>(QStringLiteral("Titulo_") + coluna.campo, esquerda, 2, coluna.largura,
                                                cabecalho.height - 4);
    titulo->caption = coluna.titulo;
    titulo->autoSize = false;
    titulo->setFontSize(kFonteColunas);
    titulo->setBold(true);
    // The mask drops vertical flags, which a header's alignment may carry too.
    titulo->alignment = coluna.alinhamentoTitulo & Qt::AlignHorizontal_Mask;

    auto *campo = detalhe.add<report::DataField>(QStringLiteral("Campo_") + coluna.campo, titulo->left, 1,
                                                 titulo->width, detalhe.height - 2);
    campo->fieldName = coluna.campo;
    campo->autoSize = false;
    campo->setFontSize(kFonteColunas);
    campo->alignment = coluna.alinhamento & Qt::AlignHorizontal_Mask;

    // The width is read again after the turn, since the first comparison was against the portrait
    // page. The turn is not undone if the column is then left out.
    if (campo->right() > relatorio.Relatorio.bandWidth() && !relatorio.Paisagem())
        relatorio.ViraPaisagem();
    if (campo->right() > relatorio.Relatorio.bandWidth()) {
        detalhe.remove(campo);
        cabecalho.remove(titulo);
        return false;
    }
    return true;
}

} // namespace quira::framework
