#pragma once
// What a return's occurrence is: a payment, a write-off, a refusal, a fee, or anything
// else. The bank's motive field means what the occurrence is (a payment's channel, a
// refusal's reason), and only a payment carries an amount the payer paid.

#include "src/collection/enums.h"

namespace quira::collection::files {

enum class NaturezaOcorrencia { Liquidacao, Baixa, Rejeicao, Tarifa, Outra };

NaturezaOcorrencia NaturezaDe(TTipoOcorrencia tipo);

} // namespace quira::collection::files
