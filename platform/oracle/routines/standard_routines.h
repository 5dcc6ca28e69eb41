#pragma once
// Registration of each package of the server's standard routines.

namespace ora::routines {

void RegisterPkgQuira();
void RegisterNlsParameters();
void RegisterPkgTituloPagar();
void RegisterValorIndice();

} // namespace ora::routines
