// The "Anexos" tab: the files attached to the title.

#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/vcl/db_grid.h"

#include <QVBoxLayout>

namespace quira::payables {

void TF_Titulo_Pagar_Detalhe::montaAbaAnexos()
{
    tabAnexos = novaAba("tabAnexos", "Anexos");
    auto *layout = new QVBoxLayout(tabAnexos);
    cxGridAnexos = new vcl::TDBGrid(QStringLiteral("cxGridAnexos"));
    cxGridAnexos->setReadOnly(true);
    layout->addWidget(cxGridAnexos);
}

} // namespace quira::payables
