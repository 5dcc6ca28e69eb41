#pragma once
// The stored columns of a payment-modality row (QUIRA_FIN.TITULO_PAGAR_MODALIDADE), in
// the order its insert and update statements write them; the row's query adds computed
// columns that are never written.

#include <QStringList>

namespace quira::modality {

const QStringList &ColunasModalidade();

} // namespace quira::modality
