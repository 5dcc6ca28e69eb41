#pragma once
// The instruction lines every band of a boleto prints: charge conditions, the title's own
// lines and the fiduciary-assignment statement of bank 320.

#include "src/collection/layouts/boleto_form.h"
#include "src/collection/titulo.h"

#include <QStringList>

namespace quira::collection::layouts {

QStringList LinhasInstrucao(const TcbTitulo &titulo, TipoBoleto tipo);

} // namespace quira::collection::layouts
