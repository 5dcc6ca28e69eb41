/*
 * Writes Banco Safra's supplier-payment file through runLayout with a new writer for each run,
 * which checks the items and adds up charges and deductions as details are written, for the
 * trailer record to state.
 */
#include "src/remittance/layouts/safra_writer.h"

namespace quira::remittance::layouts {

// Safra's slips are the payments with a bar code.
AdjustmentRules SafraWriter::adjustmentRules() const
{
    AdjustmentRules rules;
    rules.slipModalities = {QStringLiteral("COB"), QStringLiteral("CAB")};
    return rules;
}

void SafraWriter::validate(const Row &item, ItemValidator &v)
{
    if (titleItem(item))
        v.titleTests(item);
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    v.commonModality(item, m);
    validateTail(item, v, m);
}

const LayoutTable *SafraWriter::detailTable(const LayoutRecord &) const { return &safra::detail(); }

void SafraWriter::written(const LayoutRecord &r)
{
    // The same grouping shapes the detail, so the totals cover just the payments whose block
    // states charges and deductions.
    if (safra::groupOf(r.modality()) != safra::Group::BarCode)
        return;
    m_charges += r.adjustment.charges();
    m_deductions += r.adjustment.deductions();
}

void SafraWriter::trailer(LayoutRecord &r) const
{
    // Complete only once the last detail has passed through written().
    r.chargeTotal = m_charges;
    r.deductionTotal = m_deductions;
}

RunResult GeraPagamentoEletronicoSafra(RunEnvironment &env)
{
    SafraWriter writer;
    return runLayout(writer, env);
}

} // namespace quira::remittance::layouts
