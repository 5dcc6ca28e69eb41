#pragma once
// What a payment file takes of a Pix payment: the parts of a QR code's "copia e cola"
// text, read by the Pix kit's BR Code reader with its CRC checked (the location of a
// dynamic code or the key of a static one, and the transaction id the code carries), and
// the banks' rule that Pix lots go in a file without any other form of payment.

#include "src/remittance/remittance_run.h"

#include <QString>

namespace quira::remittance {

struct PixQrCodeParts {
    bool dynamic = false;
    QString locationOrKey;  // the location without "https://", or the receiver's key
    QString txid;           // empty when the code carries none ("***")
    QString refusal;        // why the text cannot be paid; empty when it can
};

// The parts of a QR code's text, blanks around it left out.
PixQrCodeParts pixQrCodeParts(const QString &text);
// The launch forms of Pix: a transfer by key (45) and a QR code (47).
bool isPixLaunchForm(QStringView modality);

namespace pix_messages {
// A QR code whose text is not a sound Pix BR Code, with the reader's reason.
QString qrCodeRecusado(const QString &reason);
// A Pix item of a batch that holds other forms of payment.
extern const QString arquivoSeparado;
} // namespace pix_messages

// Logs the item's QR code when the item's launch form is 47 and its text cannot be paid.
void checkPixQrCode(const Row &item, QStringView modality, ItemValidator &v);
// The banks take Pix lots only in a file of their own: in a batch that also holds items
// of another launch form, every Pix item is logged, named to be moved to a batch of its
// own.
void checkPixFileApart(Cursor &items, ItemValidator &v);

} // namespace quira::remittance
