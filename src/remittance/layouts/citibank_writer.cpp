#include "src/remittance/layouts/citibank_writer.h"

namespace quira::remittance::layouts {

namespace citibank_messages {
const QString filialDestino =
    QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
} // namespace citibank_messages

RunPolicy CitibankWriter::policy() const
{
    RunPolicy p;
    p.emptyBatchEndsAfterName = true;
    return p;
}

AdjustmentRules CitibankWriter::adjustmentRules() const
{
    AdjustmentRules rules;
    rules.slipWithoutDocumentClears = false;
    return rules;
}

void CitibankWriter::validate(const Row &item, ItemValidator &v)
{
    if (isCode(item.text(QStringLiteral("TIPO")), "D")) {
        v.commonSettled(item);
        v.commonTaxId(item);
        // An administrative cheque is issued at the branch the payee takes it from.
        if (isCode(item.text(QStringLiteral("MODALIDADE_PAGAMENTO")), "073")
            && item.text(QStringLiteral("CODIGO_FILIAL")).isEmpty())
            v.log(item, citibank_messages::filialDestino);
    }
    v.commonModality(item);
    validateTail(item, v);
}

RunResult GeraPagamentoEletronicoCitiBank(RunEnvironment &env)
{
    CitibankWriter writer;
    return runLayout(writer, env);
}

} // namespace quira::remittance::layouts
