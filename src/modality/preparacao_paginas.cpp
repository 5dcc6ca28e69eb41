// The set-up and clean-up of the pages whose modalities come from the bank's lookups.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

namespace quira::modality {

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeBanrisul() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeBanrisul() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSicoob() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSicoob() {}

} // namespace quira::modality
