#pragma once
// The demo Itaú batch: one item of every launch form the Itaú file takes.

#include "tests/remittance/fake_environment.h"

namespace quira::remittance::testing {

// Adds credit (Itaú payee), TED, Pix key, Pix QR code, slips of Itaú and of another
// bank, a utility bill and each tax to the batch.
void addDemoItems(ItauBatch &batch);

// Reads a file's records (CR LF ends a line) as Windows-1252 text.
QStringList readRecords(const QString &path);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// The published modulus-11 check digit of a 44-digit bank-slip bar code.
int publishedModulus11(const QString &code);

} // namespace quira::remittance::testing
