#include "host/payment/payment_screen.h"

#include "host/host_session.h"
#include "host/payment/payment_sending.h"

#include "platform/db/field.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

PaymentScreen::PaymentScreen(HostSession &session, const char *entryName, QWidget *parent)
    : QDialog(parent), m_session(session), m_entryName(entryName)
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

    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(payment_sql::pagamento);
    q.ParamByName(QStringLiteral("situacao"))->SetValue(QStringLiteral("A"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        m_batches->addItem(QStringLiteral("%1 - %2 - %3")
                               .arg(q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString(),
                                    q.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString(),
                                    q.FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"))),
                           q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsLargeInt());
}

void PaymentScreen::send()
{
    if (m_batches->currentIndex() < 0) {
        vcl::MessageDlg(QStringLiteral("Nenhum pagamento aprovado para enviar."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    PaymentSending sending;
    if (!sending.selectBatch(m_batches->currentData().toLongLong()))
        return;
    sending.form().Owner = this;
    sending.send(m_session.library(), m_entryName);
}

} // namespace host
