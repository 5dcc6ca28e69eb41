// The "Distribuição Financeira" tab: the cost rows of the title and the buttons that
// edit them. The rows' rules and their dialog belong to the cost distribution.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

// Builds the cost page from top to bottom: edit buttons, a strip for applying a table, a line of
// totals and the grid of cost rows. The title's value comes from m_fonte, the distributed sum from
// DS_Total_Custo and the rows from DS_Custo_Titulo_Pagar, so the three refresh independently of
// one another.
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
    Edit2 = new vcl::TEdit(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    SpeedButton4 = busca("SpeedButton4");
    Label44 = rotulo("", "Label44");
    SpeedButton5 = new vcl::TSpeedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Aplicar"));
    // The element type is spelled out because the list mixes edits, buttons and labels, from which
    // no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, SpeedButton4, Label44, SpeedButton5})
        tabela->addWidget(w);
    tabela->addStretch();
    layout->addWidget(Panel12);
    auto *totais = new QHBoxLayout;
    ValorTituloCusto = texto("ValorTituloCusto", m_fonte, "VALOR");
    DistribuidoCusto = texto("DistribuidoCusto", &DS_Total_Custo, "VALOR_DISTRIBUIDO");
    // Unlike its two neighbours this label has no field behind it. It starts empty, and code has
    // to set the amount whenever the value or the distributed sum changes.
    ADistribuirCusto = rotulo("", "ADistribuirCusto");
    const std::pair<const char *, QWidget *> rotulos[] = {
        {"Valor Título", ValorTituloCusto}, {"Distribuído", DistribuidoCusto}, {"A Distribuir", ADistribuirCusto}};
    // The spacing after each pair keeps an amount from running into the next caption.
    for (const auto &[caption, valor] : rotulos) {
        totais->addWidget(rotulo(caption));
        totais->addWidget(valor);
        totais->addSpacing(16);
    }
    totais->addStretch();
    layout->addLayout(totais);
    DBGrid2 = grade("DBGrid2", &DS_Custo_Titulo_Pagar,
                    {{"VALOR", "Valor", 100, true}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 240},
                     {"DESCRICAO_EMPENHO", "Empenho", 240}});
    layout->addWidget(DBGrid2, 1);
}

} // namespace quira::payables
