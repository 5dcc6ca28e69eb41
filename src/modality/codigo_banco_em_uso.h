#pragma once
// Whether rows of the register or of the payment instructions refer to a bank by its
// code: such a bank keeps its code, or those rows would lose their bank.

namespace quira::modality {

bool CodigoBancoEmUso(double codigoBanco);

} // namespace quira::modality
