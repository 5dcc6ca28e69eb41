// The "Ocorrências" tab: the title's occurrences and the buttons that add and remove them.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/vcl/controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

// Builds the occurrences tab as a row of two buttons above a grid bound to DS_HistoricoOcorrencia.
// The buttons are kept in members and get no click handler in this method, which only creates and
// places the widgets.
void TF_Titulo_Pagar_Detalhe::montaAbaOcorrencias()
{
    TabSheet5 = novaAba("TabSheet5", "Ocorrências");
    auto *layout = new QVBoxLayout(TabSheet5);
    auto *botoes = new QHBoxLayout;
    b_add_ocorrencia = new vcl::TSpeedButton(QStringLiteral("b_add_ocorrencia"), QStringLiteral("&Adiciona"));
    b_del_ocorrencia = new vcl::TSpeedButton(QStringLiteral("b_del_ocorrencia"), QStringLiteral("&Exclui"));
    botoes->addWidget(b_add_ocorrencia);
    botoes->addWidget(b_del_ocorrencia);
    botoes->addStretch();
    layout->addLayout(botoes);
    // The local variable layout does not hide the namespace here: before "::" the language looks
    // up only namespaces, types and templates, so layout::grade still resolves.
    DBGrid4 = layout::grade("DBGrid4", &DS_HistoricoOcorrencia,
                            {{"ID_HISTORICO_OCORRENCIA", "Id", 60, true},
                             {"DATA", "Data", 80},
                             {"USUARIO", "Usuário", 90},
                             {"ID_OCORRENCIA_PAGAR", "Ocorrência", 70, true},
                             {"DESCRICAO_OCORRENCIA", "Descrição", 200},
                             {"COMPLEMENTO", "Complemento", 110},
                             {"OBSERVACAO_MOSTRAR", "Observação", 300}});
    // The stretch factor of 1 gives the grid the height that the button row leaves.
    layout->addWidget(DBGrid4, 1);
}

} // namespace quira::payables
