#pragma once
// Small text routines of the Pix kit: accent folding for BR Code fields, digits only,
// and the Brazilian state-code check.

#include <QString>
#include <string>

namespace pixkit {

// Accented Latin letters become their base letter (ç -> c); any other character
// outside printable ASCII is dropped, so a BR Code field counts one byte per character.
QString foldAccents(const QString &text);
// The same, straight into ASCII bytes (the BR Code builder's hot path).
std::string foldAccentsToAscii(const QString &text);

QString onlyDigits(const QString &text);

// Empty when the code is one of the 27 units of the federation; otherwise the message
// to show ("UF inválida: XX").
QString validarUF(const QString &uf);

} // namespace pixkit
