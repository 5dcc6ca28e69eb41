/*
 * Produces Citibank's payment file through the shared layout run: the entry point hands a new
 * writer to runLayout, and the writer supplies the item checks, adjustment rules and record
 * tables.
 */
#include "src/remittance/layouts/citibank_writer.h"

namespace quira::remittance::layouts {

namespace citibank_messages {
const QString filialDestino =
    QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
} // namespace citibank_messages

AdjustmentRules CitibankWriter::adjustmentRules() const
{
    AdjustmentRules rules;
    // The other rules keep the values AdjustmentRules starts with.
    rules.slipWithoutDocumentClears = false;
    return rules;
}

void CitibankWriter::validate(const Row &item, ItemValidator &v)
{
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (titleItem(item)) {
        v.titleTests(item);
        // An administrative cheque is issued at the branch the payee takes it from.
        if (isCode(m, "073") && emptyColumn(item, columnName("CODIGO_FILIAL")))
            v.log(item, citibank_messages::filialDestino);
    }
    // Reached by title items and others alike, even after a message was logged.
    v.commonModality(item, m);
    validateTail(item, v, m);
}

RunResult GeraPagamentoEletronicoCitiBank(RunEnvironment &env)
{
    CitibankWriter writer;
    return runLayout(writer, env);
}

} // namespace quira::remittance::layouts
