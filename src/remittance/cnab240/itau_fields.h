#pragma once
// Field helpers of the Itaú record tables (internal to the Itaú writer).

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::itau_fields {

using namespace record_fields;

// Payee address: positions 33-127 of every segment B.
inline std::vector<F> payeeAddress()
{
    return {alpha(33, 30, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
            b(63, 5),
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
