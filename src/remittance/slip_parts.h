#pragma once
// The step of the runs whose writers send a slip's parts (bank, free field, check digit,
// due factor, value, and the agency, wallet, nosso número and account its bank places in
// the free field) rather than its code: the bank rebuilds the slip
// from the parts and pays that one, so an item whose stored parts are not those of the
// bar code (or typed line) it stores is refused by name in the batch's error log. A
// writer that sends the code itself has nothing to check.

#include "src/remittance/row.h"

#include <vector>

namespace quira::remittance {

class ItemValidator;

// The parts a writer sends for the slips of one modality, as the columns that hold them.
struct SlipPartsSent {
    const char *modality;
    std::vector<const char *> columns;
    // The writer sends this item by its code after all: its parts are not read.
    bool (*sentByCode)(const Row &item) = nullptr;
};
using SlipPartsTable = std::vector<SlipPartsSent>;

namespace run_messages {
// `codigo` names what the row stores: "código de barras" or "linha digitável".
QString partesDoBoleto(const QString &titulo, const QString &codigo, const QStringList &colunas);
} // namespace run_messages

// The stored parts of `columns` that disagree with the code the item stores (none when
// it stores no slip's code). A part not stored is the writers' own rules' to name; an
// agency, wallet, nosso número or account is checked where the code's bank places it in
// its free field (Bradesco's; Unibanco's registered slip's nosso número).
QStringList slipPartsAgainstCode(const Row &item, const std::vector<const char *> &columns);

void checkSlipParts(Cursor &items, ItemValidator &validator, const SlipPartsTable &sent);

} // namespace quira::remittance
