#pragma once
// The demo Itaú batch: one item of every launch form the Itaú file takes.

#include "tests/remittance/fake_environment.h"

namespace quira::remittance::testing {

// Adds credit (Itaú payee), TED, slips of Itaú and of another bank, a utility bill and
// each tax to the batch.
void addDemoItems(ItauBatch &batch);
// The Pix items, which go in a batch of their own: a transfer by e-mail key and a dynamic
// QR code of 123.45.
void addDemoPixItems(FakeBatch &batch);

// Full "copia e cola" texts: the Central Bank's static example (its key, no amount), a
// dynamic code in the form of its manual's (a location, 123.45) and a static one with an
// amount, a message and a TXID, each with its CRC.
extern const char *const kStaticPixQrCode;
extern const char *const kDynamicPixQrCode;
extern const char *const kStaticPixQrCodeWithTxid;

// Reads a file's records (CR LF ends a line) as Windows-1252 text.
QStringList readRecords(const QString &path);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// The published modulus-11 check digit of a 44-digit bank-slip bar code.
int publishedModulus11(const QString &code);

} // namespace quira::remittance::testing
