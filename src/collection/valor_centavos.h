#pragma once
// A boleto's amounts in whole cents, by one rule wherever they are written: the bar code
// and the typed line made from it, the printed boleto, the collection remittance and its
// trailers, the return's report. The banks' layouts give every amount as a field of whole
// cents (9(n)V99: "com duas casas decimais"), so an amount of a fraction of a cent is
// rounded to the cent nearest, a half cent away from zero, as such a field is rounded and
// as the boleto prints its amount: "12.345" is 1235 in every place, the payer paying what
// the bank was told.

#include "platform/rtl/currency.h"

#include <cstdint>

namespace quira::collection {

inline constexpr rtl::Rounding kArredondamentoCentavos = rtl::Rounding::HalfAwayFromZero;

// The amount in whole cents.
int64_t ValorEmCentavos(rtl::Currency valor);
// The amount rounded to whole cents, for what prints it in reais.
rtl::Currency ValorAoCentavo(rtl::Currency valor);

} // namespace quira::collection
