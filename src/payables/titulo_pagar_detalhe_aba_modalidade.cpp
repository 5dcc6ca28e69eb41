// The "Modalidade Pagamento" tab: the title's payment-modality rows and the buttons that
// add, modify and delete them.

#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/vcl/controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

void TF_Titulo_Pagar_Detalhe::montaAbaModalidade()
{
    TabSheet4 = novaAba("TabSheet4", "Modalidade Pagamento");
    auto *layout = new QVBoxLayout(TabSheet4);
    auto *botoes = new QHBoxLayout;
    SpeedButton1 = new vcl::TSpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Ad&iciona"));
    SpeedButton2 = new vcl::TSpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Modifica"));
    SpeedButton3 = new vcl::TSpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Excl&ui"));
    for (QWidget *b : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton2, SpeedButton3})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);
    layout->addStretch();
}

} // namespace quira::payables
