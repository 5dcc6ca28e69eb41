#pragma once
// Field helpers of the Santander record tables (internal to the Santander writer).

#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::santander_fields {

// The debited company and account (18-102) of the file and lot headers: the agreement
// code whole, the digits as "0" when empty, the account digit alone.
inline std::vector<Field> companyAccount()
{
    return join<R>({companyInscription(),
                    {F::accountNumber<"CODIGO_CONVENIO_SANTANDER">(33, 52),
                     F::accountNumber<"CODIGO_AGENCIA">(53, 57, Cut),
                     F::accountNumber<"DIGITO_AGENCIA">(58, 58, Cut | Upper),
                     F::accountNumber<"NUMERO_CONTA">(59, 70, Cut),
                     F::accountNumber<"DIGITO_CONTA">(71, 71, Cut | Upper),
                     F::blanks(72, 72),
                     F::accountText<"RAZAO_SOCIAL_EMPRESA">(73, 102, Cut | Upper | Fold)}});
}

inline Field itemKey(int s) { return F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(s, s + 19, Cut | Upper | Fold); }

// The company's identification at the bank, whole.
inline Field companyIdentification(int s) { return F::accountNumber<"IDENTIFICACAO_EMPRESA">(s, s + 19); }

} // namespace quira::remittance::cnab240::santander_fields
