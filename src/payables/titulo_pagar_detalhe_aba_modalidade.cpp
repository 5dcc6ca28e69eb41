// The "Modalidade Pagamento" tab: the title's payment-modality rows, what is left to
// cover, and the buttons (and the grid's pop-up) that add, modify and delete them.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

// Builds the payment-modality tab and routes three ways of acting on a row into the same handlers.
// The buttons carry the handlers SpeedButton1Click to SpeedButton3Click; the grid's menu items are
// created against those buttons, and a double-click presses the modify button. montaModalidades
// runs first, before the tab and the grid bound to DS_Titulo_Modalidade are created.
void TF_Titulo_Pagar_Detalhe::montaAbaModalidade()
{
    montaModalidades();
    TabSheet4 = novaAba("TabSheet4", "Modalidade Pagamento");
    auto *tab = new QVBoxLayout(TabSheet4);
    auto *botoes = new QHBoxLayout;
    SpeedButton1 = new vcl::TSpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Ad&iciona"));
    SpeedButton2 = new vcl::TSpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Modifica"));
    SpeedButton3 = new vcl::TSpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Excl&ui"));
    for (QWidget *b : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton2, SpeedButton3})
        botoes->addWidget(b);
    // The stretch takes the spare width, so the buttons stay on the left and the wallet value sits
    // at the right edge.
    botoes->addStretch();
    lblValorCarteira = rotulo("Valor Carteira", "lblValorCarteira");
    ValorCarteira = new vcl::TLabel(QStringLiteral("ValorCarteira"), {});
    ValorCarteira->setMinimumWidth(110);
    ValorCarteira->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    botoes->addWidget(lblValorCarteira);
    botoes->addWidget(ValorCarteira);
    tab->addLayout(botoes);
    // Two columns share the caption "Dígito"; only their place tells them apart, the first
    // following the agency and the second the current account, so keep each next to its number.
    DBGrid3 = grade("DBGrid3", &DS_Titulo_Modalidade,
                    {{"CODIGO_BANCO_MODALIDADE", "Banco", 50},
                     {"MODALIDADE_PAGAMENTO", "Modalidade", 75},
                     {"DESCRICAO_MODALIDADE", "Descrição", 200},
                     {"VALOR", "Valor", 95, true},
                     {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", 105},
                     {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor", 115},
                     {"DIGITO_AGENCIA_FORNECEDOR", "Dígito", 45},
                     {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor", 105},
                     {"DIGITO_CONTA_FORNECEDOR", "Dígito", 45}});
    tab->addWidget(DBGrid3, 1);
    // Insert, Return and Ctrl+Delete are the keys for add, modify and delete.
    MenuItem1 = itemDoBotao(DBGrid3, "MenuItem1", "Ad&iciona", SpeedButton1, QKeySequence(Qt::Key_Insert));
    MenuItem2 = itemDoBotao(DBGrid3, "MenuItem2", "&Modifica", SpeedButton2, QKeySequence(Qt::Key_Return));
    MenuItem3 = itemDoBotao(DBGrid3, "MenuItem3", "Excl&ui", SpeedButton3, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    vcl::events(SpeedButton1).OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    vcl::events(SpeedButton2).OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    vcl::events(SpeedButton3).OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    // The handler hangs on the viewport because Qt delivers a scroll area's mouse events there,
    // not to the grid widget itself. Going through the button means a disabled modify button also
    // blocks the double-click.
    vcl::events(DBGrid3->viewport()).OnDblClick = [this](QObject *) {
        if (SpeedButton2->isEnabled())
            SpeedButton2->click();
    };
}

} // namespace quira::payables
