// The "Ocorrências" tab: the title's occurrences and the buttons that add and remove them.

#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/vcl/controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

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
    layout->addStretch();
}

} // namespace quira::payables
