#pragma once
// GeraPagamentoEletronicoSafra: Banco Safra's supplier-payment file of 400-character
// records, header "0", one detail "1" an item shaped by its payment group (credits,
// cheque, payments with a bar code), trailer "9" with the charges and deductions of the
// bar-code payments.

#include "src/remittance/layouts/layout_writer.h"

namespace quira::remittance::layouts {

namespace safra {
enum class Group { Credit, Cheque, BarCode };
// "CC", "DOC" and "TED" credit, "CHQ" pays by cheque, any other code by its bar code.
Group groupOf(const QString &modality);

const LayoutTable &header();
const LayoutTable &detail();
const LayoutTable &trailer();
} // namespace safra

class SafraWriter : public LayoutWriter {
public:
    void validate(const Row &item, ItemValidator &v) override;

protected:
    const LayoutTable *headerTable() const override { return &safra::header(); }
    const LayoutTable *detailTable(const LayoutRecord &r) const override;
    const LayoutTable &trailerTable() const override { return safra::trailer(); }
    AdjustmentRules adjustmentRules() const override;
    QString bankName() const override { return QStringLiteral("Safra"); }
    void written(const LayoutRecord &r) override;
    void trailer(LayoutRecord &r) const override;

private:
    rtl::Currency m_charges;
    rtl::Currency m_deductions;
};

RunResult GeraPagamentoEletronicoSafra(RunEnvironment &env);

} // namespace quira::remittance::layouts
