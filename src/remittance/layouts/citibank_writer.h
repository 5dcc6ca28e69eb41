#pragma once
// GeraPagamentoEletronicoCitiBank: Citibank's supplier-payment file, one "PAY" record of
// 600 characters an item, numbered from 2, and one "TRL" record of 100; no header.

#include "src/remittance/layouts/layout_writer.h"

namespace quira::remittance::layouts {

namespace citibank {
const LayoutTable &pay();
const LayoutTable &trailer();
} // namespace citibank

namespace citibank_messages {
extern const QString filialDestino;
} // namespace citibank_messages

class CitibankWriter : public LayoutWriter {
public:
    void validate(const Row &item, ItemValidator &v) override;

protected:
    const LayoutTable *detailTable(const LayoutRecord &) const override { return &citibank::pay(); }
    const LayoutTable &trailerTable() const override { return citibank::trailer(); }
    AdjustmentRules adjustmentRules() const override;
    QString bankName() const override { return QStringLiteral("Citibank"); }
    bool countsFrame() const override { return true; }
};

RunResult GeraPagamentoEletronicoCitiBank(RunEnvironment &env);

} // namespace quira::remittance::layouts
