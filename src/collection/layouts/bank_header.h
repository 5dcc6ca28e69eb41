#pragma once
// The top line of a boleto band: the bank's logo or name, its code box and the title of
// the payment-place field.

#include "src/collection/layouts/boleto_form.h"

namespace quira::collection::layouts {

// `banda`: 0 delivery receipt, 1 payer's receipt, 2 ficha de registro, 3 ficha de compensação.
void PreencherCabecalho(TBoleto &form, const QString &banco, const QString &nomeBanco,
                        const QString &correspondente, int banda);

// The bank code with its check digit as the code box prints it.
QString CaixaCodigoBanco(const QString &banco, const QString &correspondente);

} // namespace quira::collection::layouts
