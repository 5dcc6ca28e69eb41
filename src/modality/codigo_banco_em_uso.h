#pragma once
// Whether rows of the register or of the payment instructions refer to a bank by its
// code: such a bank keeps its code, or those rows would lose their bank. And which
// approved titles wait to be paid into a bank: its routing is part of what they approved.

#include <QStringList>
#include <QVariant>

namespace quira::modality {

bool CodigoBancoEmUso(double codigoBanco);

// The numbers of the open titles approved or stamped whose modality rows pay into the
// bank `codigoBanco` (the favoured party's bank), the first few of them, by number.
QStringList TitulosAprovadosNoBanco(const QVariant &codigoBanco);

} // namespace quira::modality
