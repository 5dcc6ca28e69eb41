#pragma once
// How the columns of a payment-modality row are shown and typed, on every screen that
// edits the row: its amounts with thousands and two decimals, its bank codes as the
// three digits at most that a bank code is.

namespace db {
class TDataSet;
}

namespace quira::modality {

void FormataColunasModalidade(db::TDataSet &linhas);

} // namespace quira::modality
