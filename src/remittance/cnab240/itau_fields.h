#pragma once
// Field helpers of the Itaú record tables (internal to the Itaú writer).

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::itau_fields {

using namespace record_fields;

// The payee's CPF or CNPJ (A 204-217, B 19-32): a CNPJ in fourteen digits, a CPF in
// eleven followed by three blanks.
inline F payeeTaxNumber(int s)
{
    return written(s, 14, Fill::Zeros,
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
                   QStringLiteral("CNPJ_FAVORECIDO"), NeverLonger);
}

// Payee address: positions 33-127 of every segment B.
inline std::vector<F> payeeAddress()
{
    return {alpha(33, 30, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
            // The number of the address: a number to the bank, here inside the street.
            z(63, 5),
            b(68, 15),
            alpha(83, 15, "BAIRRO_FORNECEDOR", Fold | Cut | Upper),
            alpha(98, 20, "CIDADE_FORNECEDOR", Fold | Cut | Upper),
            written(118, 8, Fill::Zeros,
                    [](const R &r, QString &out) {
                        r.item->textInto(QStringLiteral("CEP_FORNECEDOR"), out);
                        common::digitsAsNumberInPlace(out, 8);
                    },
                    QStringLiteral("CEP_FORNECEDOR"), NeverLonger),
            alpha(126, 2, "UF_FORNECEDOR", Upper)};
}

} // namespace quira::remittance::cnab240::itau_fields
