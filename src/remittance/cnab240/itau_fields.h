#pragma once
// Field helpers of the Itaú record tables (internal to the Itaú writer).

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::itau {

// The payee's CPF or CNPJ (A 204-217, B 19-32), a number of 14 digits zero-filled on the
// left, a CPF as well as a CNPJ (manual 086, nota 15: its CPF of eleven digits and three
// blanks is no more).
inline Field payeeTaxNumber(int s)
{
    return F::itemNumber<"CNPJ_FAVORECIDO">(s, s + 13, Digits | Cut);
}

// Payee address: positions 33-127 of every segment B.
inline std::vector<Field> payeeAddress()
{
    return {F::itemText<"ENDERECO_FORNECEDOR">(33, 62, Fold | Cut | Upper),
            // The number of the address: a number to the bank, here inside the street.
            F::zeros(63, 67),
            F::blanks(68, 82),
            F::itemText<"BAIRRO_FORNECEDOR">(83, 97, Fold | Cut | Upper),
            F::itemText<"CIDADE_FORNECEDOR">(98, 117, Fold | Cut | Upper),
            F::number(118, 125,
                      [](const R &r, QString &out) {
                          r.item->textInto(QStringLiteral("CEP_FORNECEDOR"), out);
                          common::digitsAsNumberInPlace(out, 8);
                      },
                      "CEP_FORNECEDOR", NeverLonger),
            F::itemText<"UF_FORNECEDOR">(126, 127, Upper)};
}

} // namespace quira::remittance::cnab240::itau
