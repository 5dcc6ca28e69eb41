#pragma once
// The newer sibling of the detail screen base: same operations, the closing question
// runs the pending exit check first, deletion can be confirmed by the caller, the
// detail-grid menu follows the rights item by item, and a title click sorts.

#include "platform/vcl/db_grid.h"
#include "src/framework/detail_grid2.h"

namespace quira::framework {

class TF_DetailGrid5 : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    // Pergunta false: Retorno is the answer (mrYes, 6, deletes).
    void ExcluiRegistro(db::TQuery *MTable, bool Pergunta, int Retorno);

    // Sorts the grid's query by the clicked column.
    void CliqueTitulo(vcl::TDBGrid *grid, const vcl::TColumn &Column);

protected:
    // Both questions in the language the dispatcher has active.
    QString perguntaExcluir() const override;
    QString perguntaGravar() const override;
};

} // namespace quira::framework
