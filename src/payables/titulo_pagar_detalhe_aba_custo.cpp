// The "Distribuição Financeira" tab: the cost rows of the title and the buttons that
// edit them. The rows' rules and their dialog belong to the cost distribution.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

void TF_Titulo_Pagar_Detalhe::montaAbaCusto()
{
    TabSheet2 = novaAba("TabSheet2", "Distribuição Financeira");
    auto *layout = new QVBoxLayout(TabSheet2);
    auto *botoes = new QHBoxLayout;
    b_adiciona = new vcl::TSpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("A&diciona"));
    b_modifica = new vcl::TSpeedButton(QStringLiteral("b_modifica"), QStringLiteral("M&odifica"));
    b_exclui = new vcl::TSpeedButton(QStringLiteral("b_exclui"), QStringLiteral("E&xclui"));
    for (QWidget *b : std::initializer_list<QWidget *>{b_adiciona, b_modifica, b_exclui})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);
    Panel12 = new vcl::TPanel(QStringLiteral("Panel12"));
    auto *tabela = new QHBoxLayout(Panel12);
    tabela->setContentsMargins(0, 0, 0, 0);
    tabela->addWidget(rotulo("Tabela"));
    layout->addWidget(Panel12);
    DBGrid2 = grade("DBGrid2", &DS_Custo_Titulo_Pagar,
                    {{"VALOR", "Valor", 100, true}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 240},
                     {"DESCRICAO_EMPENHO", "Empenho", 240}});
    layout->addWidget(DBGrid2, 1);
}

} // namespace quira::payables
