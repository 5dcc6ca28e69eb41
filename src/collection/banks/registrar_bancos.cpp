#include "src/collection/banks/bancos.h"

namespace quira::collection {

void PreencherRegistroBancos(TcbBancoRegistry &registry)
{
    (void)registry;
}

} // namespace quira::collection
