#pragma once
// Boletos as one PDF at a path the user chose, for the "boleto" verb and the "Cobrança"
// screen alike.

#include <QString>
#include <vector>

namespace quira::collection {
class TcbTitulo;
}

namespace host::collection {

// The boletos of `titulos`, one page each, written by the engine in the temporary folder
// and copied to `destination`, which gets them whole or not at all. Empty when written,
// else why not; the engine's own failures are raised as it raises them.
QString saveBoletosPdf(const std::vector<quira::collection::TcbTitulo *> &titulos, const QString &destination);

} // namespace host::collection
