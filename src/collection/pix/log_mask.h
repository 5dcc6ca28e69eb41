#pragma once
// What the Pix log writes in place of a secret or of payer data.

#include <QString>
#include <QStringList>

namespace quira::collection {

inline const QString kLogMask = QStringLiteral("********");

// Masks every occurrence of the given secrets (as they are and percent-encoded),
// bearer and sandbox token headers, token and secret fields of JSON and form bodies,
// PEM blocks of private keys, and the payer's fields (cpf, cnpj, nome, e-mail,
// address, payer information).
QString mascararLog(const QString &line, const QStringList &segredos);

} // namespace quira::collection
