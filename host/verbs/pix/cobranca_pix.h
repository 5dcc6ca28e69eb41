#pragma once
// The charge the pix-brcode verb reads, as JSON, and the BR Code text it stands for:
//
// {"tipo": "estatico", "chave": "...", "nome": "...", "cidade": "...", "cep": "...",
//  "valor": "10.50", "txid": "...", "infoAdicional": "..."}
// {"tipo": "dinamico", "location": "pix.example.com/qr/v2/...", "nome": "...", ...}

#include <QByteArray>
#include <QString>
#include <optional>

namespace host::pix {

// The BR Code text of the charge; nothing when the bytes are no charge, with the reason
// in `erro`.
std::optional<QString> brCodeDaCobranca(const QByteArray &json, QString &erro);

} // namespace host::pix
