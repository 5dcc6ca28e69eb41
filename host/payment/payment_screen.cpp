#include "host/payment/payment_screen.h"

#include "host/host_session.h"
#include "host/payment/payment_sending.h"

#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

PaymentScreen::PaymentScreen(HostSession &session, const RemittanceEntry &entry, QWidget *parent)
    : QDialog(parent), m_session(session), m_entry(entry)
{
    setObjectName(QStringLiteral("TF_Enviar_Pagamento_Banco"));
    setWindowTitle(QStringLiteral("Enviar Pagamento Eletrônico para o Banco"));
    auto *layout = new QVBoxLayout(this);
    m_batches = new QComboBox(this);
    m_batches->setObjectName(QStringLiteral("CB_Pagamento"));
    layout->addWidget(m_batches);
    auto *send = new QPushButton(QStringLiteral("Enviar"), this);
    send->setObjectName(QStringLiteral("B_Enviar"));
    layout->addWidget(send);
    auto *close = new QPushButton(QStringLiteral("Sair"), this);
    close->setObjectName(QStringLiteral("B_Sair"));
    layout->addWidget(close);
    connect(send, &QPushButton::clicked, this, [this] { this->send(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void PaymentScreen::refresh()
{
    m_batches->clear();
    PaymentSending sending(m_entry, m_session.currentCompany());
    for (const auto &[key, caption] : sending.batches())
        m_batches->addItem(caption, key);
}

void PaymentScreen::send()
{
    if (m_batches->currentIndex() < 0) {
        vcl::MessageDlg(QStringLiteral("Nenhum pagamento aprovado para enviar."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    PaymentSending sending(m_entry, m_session.currentCompany());
    if (sending.selectBatch(m_batches->currentData().toLongLong()) != PaymentSending::Selection::Selected)
        return;
    sending.form().Owner = this;
    sending.send(m_session.library());
    // A batch sent leaves the list of the approved ones.
    refresh();
}

} // namespace host
