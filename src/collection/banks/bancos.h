#pragma once
// The bank plug-ins, one unit each (cb_cob_NNN.cpp). Each unit offers its plug-in;
// registrar_bancos.cpp puts them into the registry in their fixed order.

#include "src/collection/banco_registry.h"

namespace quira::collection {

void PreencherRegistroBancos(TcbBancoRegistry &registry);

} // namespace quira::collection
