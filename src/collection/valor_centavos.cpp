/*
 * Rounds amounts with one shared mode, so the cents written and the reais printed agree.
 */
#include "src/collection/valor_centavos.h"

namespace quira::collection {

int64_t ValorEmCentavos(rtl::Currency valor) { return valor.cents(kArredondamentoCentavos); }

rtl::Currency ValorAoCentavo(rtl::Currency valor) { return valor.rounded(2, kArredondamentoCentavos); }

} // namespace quira::collection
