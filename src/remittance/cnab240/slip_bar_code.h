#pragma once
// The 44-digit bar code a segment J pays a slip by. The code is the slip's identity: a
// whole code the title's modality holds (its bar code, or the code of its typed line)
// goes as it is stored. Without one, the code is put together from its stored parts, or
// rebuilt from the due date's factor and the amount paid with its general check digit
// when the slip's value was not read from a code.

#include "src/remittance/row.h"

namespace quira::remittance::cnab240 {

// The whole code the item's modality holds: CODIGO_BARRA_BOLETO of 44 digits, or the
// code of LINHA_DIGITAVEL_BOLETO when its digits are 47; empty when it holds neither.
QString storedSlipCode(const Row &item);
// Why the bank would refuse the whole code stored (a bar code, or a typed line, whose
// check digits fail), as the log's message; empty when it holds none or a sound one.
QString storedSlipCodeFault(const Row &item);

// The stored code, or the one the stored parts give: for a slip whose value was not
// read from its code (VALOR_DOCUMENTO 0), rebuilt with the factor of the item's
// `dueDateColumn` and the amount paid.
QString slipBarCode(const Row &item, const QString &dueDateColumn);

// The code its parts give (bank, "9", check digit, due factor, value in cents and free
// field), as the writers that lay the parts out one by one write them in 18-61.
QString slipBarCodeFromParts(const Row &item);

// Why the bank could not pay a slip by the code 18-61 is to carry: it is not 44 digits
// (a slip whose code was neither kept nor cut, or parts that make no code); empty for
// 44 digits.
QString unwritableSlipCode(const Row &item, const QString &code);

namespace slip_messages {
QString codigoBarrasInvalido(const QString &codigo, const QString &titulo);
QString linhaDigitavelInvalida(const QString &linha, const QString &titulo);
QString semCodigoBarras(const QString &titulo);
} // namespace slip_messages

} // namespace quira::remittance::cnab240
