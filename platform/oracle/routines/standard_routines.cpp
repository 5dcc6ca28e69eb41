/*
 * Gathers the registrations of the standard routines, so that one call to RegisterStandardRoutines
 * runs them all.
 */
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

namespace ora {

void RegisterStandardRoutines()
{
    routines::RegisterPkgQuira();
    routines::RegisterNlsParameters();
    routines::RegisterPkgTituloPagar();
    routines::RegisterValorIndice();
    routines::RegisterPkgErro();
    routines::RegisterPkgInconsistenciaContabil();
    routines::RegisterTituloPagarRotinas();
    routines::RegisterPkgTituloReceber();
    routines::RegisterMaterialRotinas();
    // Also adds the CONCATENA_ functions to PKG_TITULO_PAGAR, beside those of
    // RegisterPkgTituloPagar.
    routines::RegisterReciboRotinas();
    routines::RegisterCustoRotinas();
}

} // namespace ora
