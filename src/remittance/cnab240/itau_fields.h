#pragma once
// Field helpers of the Itaú record tables (internal to the Itaú writer).

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::itau {

// The payee's CPF or CNPJ (A 204-217, B 19-32): a CNPJ in fourteen digits, a CPF in
// eleven followed by three blanks.
inline Field payeeTaxNumber(int s)
{
    return F::number(s, s + 13,
                     [](const R &r, QString &out) {
                         r.item->textInto(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), out);
                         const bool person = out == QLatin1String("F");
                         r.item->textInto(QStringLiteral("CNPJ_FAVORECIDO"), out);
                         out = SomenteNumeros(out);
                         if (person) {
                             common::digitsAsNumberInPlace(out, 11);
                             if (out.size() == 11) {
                                 out.append(QLatin1StringView("   "));
                                 return;
                             }
                         }
                         out.truncate(14);
                     },
                     "CNPJ_FAVORECIDO", NeverLonger);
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
