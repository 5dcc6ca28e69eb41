#pragma once
// The net value of a payable title: what is due on a day, from its amounts, charges,
// discounts, due date and boleto fee. Settled titles owe nothing.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>

namespace quira::payables {

struct DadosValorLiquido {
    bool baixado = false;  // DATA_BAIXA set
    rtl::Currency valor, abatimento, multa, moraDiaria, valorJuros, desconto, descontoDiario, taxaBoleto;
    QString descTipoDesconto;  // "%" a percentage of VALOR, "$" an amount
    QDate dataDesconto;        // last day of the discount; invalid: none
    QDate vencimentoOriginal;  // invalid: none, so no fine, interest or daily discount
};

// The day's net value; `hoje` is the workstation's date.
rtl::Currency ValorLiquido(const DadosValorLiquido &t, const QDate &hoje);

} // namespace quira::payables
