#pragma once
// The host's CPF and CNPJ checker components, whose verdicts the remittance entries read
// through the confirmation dialog. As the ERP's components do, they take blanks and the
// usual punctuation between the digits, accept a number with no digit at all, and refuse
// any other character.

#include <QString>

namespace host {

bool cpfValido(const QString &cpf);
bool cnpjValido(const QString &cnpj);

} // namespace host
