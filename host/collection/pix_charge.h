#pragma once
// The Pix charge of a receivable's boleto at the installation's payment-service provider
// (pix_provider.h). The charge is an immediate one; what the provider gives (TXID,
// location, QR code) is kept with the receivable, whose boleto then prints the QR code.

#include <QDateTime>
#include <QString>

namespace db {
class TDatabase;
}

namespace host::collection {

// What the receivable keeps of its charge.
struct PixState {
    QString txid;
    QString idLocation;
    QString location;
    QString qrCode;
    QString status;  // "ATIVA", "CONCLUIDA"...: as the provider last told it
};

// What a consultation learnt of the charge's payment.
struct PixPayment {
    QString status;
    double amount = 0;
    QString endToEndId;
    QDateTime paidAt;
};

PixState storedPix(db::TDatabase &database, qint64 key);

// Why title `number`, collected by bank `bank`, has no charge at the provider; empty for
// a title Itaú collects.
QString whyNoPixCharge(const QString &number, const QString &bank);

// Both raise CollectionError: the provider not set, the receivable unfit for a charge,
// or what the provider answered.
//
// A new immediate charge for the receivable, or the one it has while the provider
// reports it active; kept with the receivable.
PixState createPixCharge(db::TDatabase &database, qint64 key);
// The charge's location and then the charge itself, with its payment; the status
// learnt is kept with the receivable.
PixPayment consultPixCharge(db::TDatabase &database, qint64 key);

} // namespace host::collection
