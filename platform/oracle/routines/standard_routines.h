#pragma once
// Registration of each package of the server's standard routines.

namespace ora::routines {

void RegisterPkgQuira();
void RegisterNlsParameters();
void RegisterPkgTituloPagar();
void RegisterValorIndice();
void RegisterPkgErro();
void RegisterPkgInconsistenciaContabil();
void RegisterTituloPagarRotinas();
void RegisterPkgTituloReceber();
void RegisterMaterialRotinas();
void RegisterReciboRotinas();
void RegisterCustoRotinas();

} // namespace ora::routines
