#pragma once
// The 44-digit bar code a segment J pays a slip by: the parts stored with the title's
// modality, or, for a slip whose value was not read from its code, the code rebuilt from
// the due date's factor and the amount paid, with its general check digit.

#include "src/remittance/row.h"

namespace quira::remittance::cnab240 {

// `dueDateColumn` is the item's date the rebuilt code takes its factor from.
QString slipBarCode(const Row &item, const QString &dueDateColumn);

} // namespace quira::remittance::cnab240
