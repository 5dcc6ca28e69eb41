// The set-up and clean-up of the pages whose modalities come from the bank's lookups.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

namespace quira::modality {

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaSicredi() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaModalidadeSicredi() {}

} // namespace quira::modality
