// The "Favorecido" tab: where the payee from another supplier's account is kept.

#include "src/payables/titulo_pagar_detalhe.h"

namespace quira::payables {

void TF_Titulo_Pagar_Detalhe::montaAbaFavorecido() { tbFavorecido = novaAba("tbFavorecido", "Favorecido"); }

} // namespace quira::payables
