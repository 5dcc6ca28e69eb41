#pragma once
// The default bar-code type of a bank: the one the payment-modality screen applies when
// a supplier's bank is chosen.

namespace quira::modality {

// ID_TIPO_CODBAR of the bank's type marked as default; 0 when the bank has none.
double BuscaTipoCodBarPadrao(double CodigoBanco);

} // namespace quira::modality
