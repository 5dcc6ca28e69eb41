#pragma once
// CAIXA (104) collection files in CNAB 400: remittance and return.

#include "platform/rtl/text_lines.h"
#include <QStringList>

namespace quira::collection {
class TcbCobranca;
}

namespace quira::collection::files {

bool GerarRemessaCaixaCnab400(TcbCobranca &ACobranca, QStringList &Remessa);
bool LerRetornoCaixaCnab400(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

} // namespace quira::collection::files
