#pragma once
// "Enviar Pagamento Eletrônico para o Banco": the approved batches of the current company
// that the entry's bank takes, and a button that sends the chosen one through the
// library's remittance entry.

#include <QDialog>

class QComboBox;

namespace host {

class HostSession;
struct RemittanceEntry;

class PaymentScreen : public QDialog {
public:
    PaymentScreen(HostSession &session, const RemittanceEntry &entry, QWidget *parent = nullptr);

private:
    void refresh();
    void send();

    HostSession &m_session;
    const RemittanceEntry &m_entry;
    QComboBox *m_batches;
};

} // namespace host
