#pragma once
// "Enviar Pagamento Eletrônico para o Banco": the approved batches, and a button that
// sends the chosen one through the library's remittance entry.

#include <QDialog>

class QComboBox;

namespace host {

class HostSession;

class PaymentScreen : public QDialog {
public:
    PaymentScreen(HostSession &session, const char *entryName, QWidget *parent = nullptr);

private:
    void send();

    HostSession &m_session;
    const char *m_entryName;
    QComboBox *m_batches;
};

} // namespace host
