#pragma once
// Where an approved title's money goes is what was approved: a payment-modality row of a
// title approved or stamped keeps its destination (the favoured party's bank, agency,
// account and account kind, the Pix key or QR code, the bar code or typed line, the
// favoured party and the amount) until the approval is undone, and such a title gets no
// row added and loses none, since a new row would pay wherever it says; a row a batch
// holds that the bank has not answered yet is the bank's, changed or removed by nobody.
// Each refusal shows its box and ends the post, the insertion or the deletion silently.

class QVariant;

namespace db {
class TDataSet;
}

namespace quira::payables {

// Before a row of the stored title `titulo` is begun, whichever button begins it.
void GuardaInclusaoNoTitulo(const QVariant &titulo);
// Before a row is posted, whichever screen posts it.
void GuardaDestinoDaLinha(db::TDataSet &linha);
// Before a stored row is deleted.
void GuardaExclusaoDaLinha(db::TDataSet &linha);

} // namespace quira::payables
