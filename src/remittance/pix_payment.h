#pragma once
// What a payment file takes of a Pix payment: the parts of a QR code's "copia e cola"
// text, read by the Pix kit's BR Code reader with its CRC checked (the location of a
// dynamic code or the key of a static one, and the transaction id the code carries); a
// transfer's key in its kind's one form, or the payee's account; and the banks' rule
// that Pix lots go in a file without any other form of payment.

#include "src/remittance/remittance_run.h"

#include "platform/rtl/currency.h"

#include <QString>
#include <optional>

namespace quira::remittance {

struct PixQrCodeParts {
    bool dynamic = false;
    QString locationOrKey;  // the location without "https://", or the receiver's key
    QString txid;           // empty when the code carries none ("***")
    // The amount a static code fixes; none when the payer types it. A dynamic code's
    // amount is the one its location answers, whatever the text says.
    std::optional<rtl::Currency> amount;
    QString refusal;        // the log's words for a text that cannot be paid; empty when it can
};

// The parts of a QR code's text, blanks around it left out.
PixQrCodeParts pixQrCodeParts(const QString &text);
// The launch forms of Pix: a transfer by key (45) and a QR code (47).
bool isPixLaunchForm(QStringView modality);

// A transfer (45) goes by a key of one of four kinds, or by the payee's account details
// (TIPO_CHAVE "05"), which name the account in its place.
bool isPixByAccountDetails(const Row &item);
// The key as the bank is sent it: its kind's one form (src/common/chave_pix.h), the
// stored text when it is none (such an item was refused before anything was written).
QString pixKeyAsSent(const Row &item);
// The kind of the payee's account in the Pix pages' codes: "01" current, "02" payment,
// "03" savings; the other pages' "1" (current) and "2" (savings) are read as theirs.
// Empty for none of them.
QString pixAccountKind(const Row &item);

namespace pix_messages {
// A QR code whose text is not a sound Pix BR Code, with the reader's reason.
QString qrCodeRecusado(const QString &reason);
// A sound BR Code that states what no bank pays: a key of no kind, a TXID the Pix
// system does not carry, an amount that is no amount.
QString qrCodeInvalido(const QString &reason);
// A static code that fixes an amount other than the item's.
QString qrCodeValorDiferente(rtl::Currency code, rtl::Currency item);
// A Pix item of a batch that holds other forms of payment.
extern const QString arquivoSeparado;
// A transfer whose kind of key is missing or none of the banks' codes.
QString tipoChaveInvalido(const QString &tipoChave);
// A transfer by key without its key.
QString chaveNaoInformada(const QString &kindName);
// A key that is no key of its kind, with the reason.
QString chaveRecusada(const QString &key, const QString &reason);
// A transfer by the account's details that lacks one of them.
extern const QString dadosBancarios;
} // namespace pix_messages

// Logs the item's QR code when the item's launch form is 47 and its text cannot be paid,
// or its static code fixes an amount other than the item's.
void checkPixQrCode(const Row &item, QStringView modality, ItemValidator &v);
// Logs a transfer (launch form 45) the bank could not pay to the payee meant: a kind of
// key it does not know, a key missing or no key of its kind, or, by the account's
// details, an account not named whole.
void checkPixTransfer(const Row &item, QStringView modality, ItemValidator &v);
// The banks take Pix lots only in a file of their own: in a batch that also holds items
// of another launch form, every Pix item is logged, named to be moved to a batch of its
// own.
void checkPixFileApart(Cursor &items, ItemValidator &v);

} // namespace quira::remittance
