#pragma once
// "Cobrança Pix": the immediate Pix charge of one receivable at the installation's
// provider. The clerk creates it (the provider gives the TXID, the location and the QR
// code the boleto then prints) and consults it later to learn whether it was paid.
// Without a provider set, the screen says which settings are missing and where.

#include <QDialog>

class QLabel;

namespace db {
class TDatabase;
}

namespace host {

class PixScreen : public QDialog {
public:
    PixScreen(db::TDatabase &database, qint64 receivable, QWidget *parent = nullptr);

private:
    void create();
    void consult();
    void showCharge();

    db::TDatabase &m_database;
    qint64 m_receivable;
    QLabel *m_provider;
    QLabel *m_txid;
    QLabel *m_location;
    QLabel *m_status;
    QLabel *m_payment;
    QLabel *m_qr;
};

} // namespace host
