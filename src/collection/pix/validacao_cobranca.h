#pragma once
// A title's charge data checked before any request, against what the Central Bank's
// Pix API accepts: the provider would refuse the rest, and a due-date charge would by
// then have lost its predecessor. Each check raises Exception naming what is wrong.

#include "src/collection/pix/pix_location.h"

namespace quira::collection {

void ValidarCobrancaImediata(const TCobranca &cob);
void ValidarCobrancaVencimento(const TCobranca &cob);

// 26 to 35 letters and digits: any other stored TXID is not one the provider gave.
bool TxIdValido(const QString &txid);

} // namespace quira::collection
