#pragma once
// Field helpers of the Santander record tables (internal to the Santander writer).

#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::santander_fields {

using namespace record_fields;

// The debited company and account (18-102) of the file and lot headers: the agreement
// code whole, the digits as "0" when empty, the account digit alone.
inline std::vector<F> companyAccount()
{
    return join<R>({companyInscription(),
                    {pnum(33, 20, "CODIGO_CONVENIO_SANTANDER"),
                     pnum(53, 5, "CODIGO_AGENCIA", Cut),
                     pnum(58, 1, "DIGITO_AGENCIA", Cut | Upper),
                     pnum(59, 12, "NUMERO_CONTA", Cut),
                     pnum(71, 1, "DIGITO_CONTA", Cut | Upper),
                     b(72, 1),
                     palpha(73, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold)}});
}

inline F itemKey(int s) { return alpha(s, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut | Upper | Fold); }

// The company's identification at the bank, whole.
inline F companyIdentification(int s) { return pnum(s, 20, "IDENTIFICACAO_EMPRESA"); }

} // namespace quira::remittance::cnab240::santander_fields
