// The "Anexos" tab: the files attached to the title.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/vcl/db_grid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

// Creates the attachments page: a row with three edit buttons above a grid bound to
// DS_TituloPagarAnexos. The widgets are kept in members, so code that touches them needs this to
// have run first.
void TF_Titulo_Pagar_Detalhe::montaAbaAnexos()
{
    tabAnexos = novaAba("tabAnexos", "Anexos");
    auto *layout = new QVBoxLayout(tabAnexos);
    auto *botoes = new QHBoxLayout;
    B_AdicionaAnexos = new vcl::TSpeedButton(QStringLiteral("B_AdicionaAnexos"), QStringLiteral("&Adiciona"));
    B_ModificaAnexos = new vcl::TSpeedButton(QStringLiteral("B_ModificaAnexos"), QStringLiteral("&Modifica"));
    B_ExcluiAnexos = new vcl::TSpeedButton(QStringLiteral("B_ExcluiAnexos"), QStringLiteral("E&xclui   "));
    for (QWidget *b : std::initializer_list<QWidget *>{B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);
    // The local variable named layout does not get in the way: a name before :: is looked up among
    // namespaces and types.
    cxGridAnexos = layout::grade("cxGridAnexos", &DS_TituloPagarAnexos,
                                 {{"DESCRICAO", "Descrição", 420}, {"NOME_ARQUIVO", "Arquivo", 260}});
    // Stretch 1 gives the grid the spare height of the page.
    layout->addWidget(cxGridAnexos, 1);
}

} // namespace quira::payables
