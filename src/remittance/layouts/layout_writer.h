#pragma once
// What the writers of the banks' own layouts share: one pass over the batch's items, an
// optional header, one detail an item and a trailer; the record number, totals and
// counts the trailers and the file check read; and the last tests of the validation
// pass, which build each item's record without writing it to find what the bank could
// not take (a modality the layout has no record for, a value longer than its field, an
// amount below zero).

#include "src/remittance/layouts/layout_record.h"
#include "src/remittance/remittance_run.h"

#include <optional>

namespace quira::remittance::layouts {

// Empty after trimming.
inline bool blank(const Row &item, const char *column) { return blankColumn(item, columnName(column)); }

class LayoutWriter : public Writer {
public:
    void prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now);
    void write(WriteContext &context) override;

    // The record context of an item: its amounts adjusted as the layout wants them.
    LayoutRecord record(const Row &item) const;

protected:
    virtual const LayoutTable *headerTable() const { return nullptr; }
    // The detail of the item's modality; nullptr when the layout has none.
    virtual const LayoutTable *detailTable(const LayoutRecord &r) const = 0;
    virtual const LayoutTable &trailerTable() const = 0;
    virtual AdjustmentRules adjustmentRules() const { return {}; }
    // Names the file in the "não é aceita" message.
    virtual QString bankName() const = 0;
    // Unibanco and Citibank count header and trailer in QtdeDetalhes and
    // QtdeRegistrosLote, and the details in QtdeRegistrosArquivo.
    virtual bool countsFrame() const { return false; }
    // The detail as written; a writer may complete what depends on the rest of it.
    virtual QString detail(const LayoutTable &table, const LayoutRecord &r) const { return table.write(r); }
    // What a detail written adds to the trailer's own totals.
    virtual void written(const LayoutRecord &) {}
    virtual void trailer(LayoutRecord &) const {}
    // The file ends with the end-of-file byte after the trailer's CR LF.
    virtual bool endOfFileMark() const { return false; }
    // Tests of an item that need its record, before the record is checked; false stops
    // the item's tests there.
    virtual bool recordRules(const LayoutRecord &, ItemValidator &) { return true; }

    // The tests every layout writer ends its validation of an item with, on the item's
    // MODALIDADE_PAGAMENTO as the writer read it.
    void validateTail(const Row &item, ItemValidator &v, const QString &modality);

    const Row *m_payment = nullptr;
    const Row *m_parameter = nullptr;
    QDate m_today;
    QTime m_now;

private:
    LayoutRecord base() const;
    // What the layout makes of the item's amounts, the same for every item.
    mutable std::optional<AdjustmentRules> m_adjustmentRules;
    // The header depends only on the batch and the account: checked once a run.
    std::optional<Overflows> m_headerOverflows;
};

// Runs `writer` on the host's contexts, with the run's clock.
RunResult runLayout(LayoutWriter &writer, RunEnvironment &env);

} // namespace quira::remittance::layouts
