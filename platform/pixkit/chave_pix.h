#pragma once
// Pix key types and their detection (e-mail, CPF, CNPJ, mobile phone, random key).

#include <QString>

namespace pixkit {

enum class TKitPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

bool cpfValido(const QString &digits);
bool cnpjValido(const QString &digits);
// tchNenhuma when the text is no known kind of key. The text is taken trimmed.
TKitPIXTipoChave detectarTipoChave(const QString &key);

} // namespace pixkit
