#include "tests/remittance/bank_batch.h"

namespace quira::remittance::testing {

void santanderAccount(FakeBatch &b)
{
    b.data.parameterRow->values().insert({{"BANCO", "BANCO SANTANDER (BRASIL) S.A."},
                                          {"IDENTIFICACAO_EMPRESA", "000123456789"},
                                          {"CODIGO_CONVENIO_SANTANDER", "330350000123456789"}});
}

void hsbcAccount(FakeBatch &b)
{
    b.data.parameterRow->values().insert({{"BANCO", "HSBC Bank Brasil S.A."},
                                          {"IDENTIFICACAO_EMPRESA", "654321"},
                                          {"DIGITO_CONTA", "45"},
                                          {"NUMERO_CONTA_HSBC", "123454"},
                                          {"DIGITO_CONTA_HSBC", "5"}});
}

void hsbcItemColumns(FakeBatch &b)
{
    for (MapRow &row : b.data.items) {
        const QString account = row.text(QStringLiteral("CONTA_CORRENTE"));
        const QString digit = row.text(QStringLiteral("DIGITO_CONTA_CORRENTE")).trimmed();
        const bool two = digit.size() > 1;
        row.values().insert({{"CONTA_CORRENTE_HSBC", two ? account + digit.left(digit.size() - 1) : account},
                             {"DIGITO_CONTA_CORRENTE_HSBC", two ? digit.right(1) : digit},
                             {"DATA_VENCIMENTO",
                              row.date(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")).toString(QStringLiteral("ddMMyyyy"))}});
    }
}

} // namespace quira::remittance::testing
