/*
 * Takes a batch's items through validation and writing with one shared way of building a record.
 * runLayout calls prepare first, because base, record, validateTail and write read the rows and
 * clock values it stores. Validation and writing both get an item's amounts from record, so the
 * values measured are worked out the same way as those written. Virtual hooks supply the tables,
 * the adjustment rules and the trailer's extras.
 */
#include "src/remittance/layouts/layout_writer.h"

#include "platform/rtl/clock.h"

namespace quira::remittance::layouts {

// Keeps pointers, so both rows must outlive the run. Dropping the stored header result makes a
// reused writer measure the new batch's header.
void LayoutWriter::prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now)
{
    m_payment = payment;
    m_parameter = parameter;
    m_today = today;
    m_now = now;
    m_headerOverflows.reset();
}

LayoutRecord LayoutWriter::base() const
{
    LayoutRecord r;
    r.payment = m_payment;
    r.parameter = m_parameter;
    r.today = m_today;
    r.now = m_now;
    return r;
}

// Needs m_payment set, since its DATA_PAGAMENTO feeds the adjustment. The result points at item,
// so it must not outlive that row.
LayoutRecord LayoutWriter::record(const Row &item) const
{
    LayoutRecord r = base();
    r.item = &item;
    r.modalityCode = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (!m_adjustmentRules)
        m_adjustmentRules = adjustmentRules();
    r.adjustment = adjustAmounts(item, m_payment->date(QStringLiteral("DATA_PAGAMENTO")), m_today, *m_adjustmentRules);
    // The document is worked back from the amount paid: 105 paid with charges of 10 and deductions
    // of 5 gives 105 - 10 + 5 = 100.
    r.paid = item.money(QStringLiteral("VALOR_BRUTO"));
    r.document = r.paid - r.adjustment.charges() + r.adjustment.deductions();
    return r;
}

void LayoutWriter::validateTail(const Row &item, ItemValidator &v, const QString &modality)
{
    if (isBlank(modality))
        return;
    LayoutRecord r = record(item);
    const LayoutTable *table = detailTable(r);
    // Nothing is reported sent that the file does not hold.
    if (!table) {
        v.log(item, run_messages::modalidadeNaoAceita(modality, bankName()));
        return;
    }
    if (r.paid < rtl::Currency()) {
        v.negativeAmount(item);
        return;
    }
    if (!recordRules(r, v))
        return;
    // The records read the paying account's parameters: without them there is nothing to
    // measure, and the folder test stops the run before any file.
    if (!m_parameter)
        return;
    // Stored even when empty, so the header is measured once; each item that gets here starts from
    // a copy of its overflows.
    if (!m_headerOverflows) {
        Overflows found;
        if (const LayoutTable *header = headerTable(); header && m_payment)
            checkRecord(*header, base(), found);
        m_headerOverflows = std::move(found);
    }
    Overflows overflows = *m_headerOverflows;
    QStringList negatives, refusals;
    r.negatives = &negatives;
    r.refusals = &refusals;
    checkRecord(*table, r, overflows);
    v.overflows(item, overflows);
    v.negatives(item, negatives);
    for (const QString &refusal : refusals)
        v.log(item, refusal);
}

void LayoutWriter::write(WriteContext &context)
{
    SenhaContext &senha = context.env.senha;
    ModuleState &state = context.state;
    Cursor &items = *context.items;
    const bool frame = countsFrame();
    const LayoutTable *header = headerTable();

    items.first();
    LayoutRecord r = base();
    r.sequence = 1;
    r.itemCount = items.eof() ? 0 : items.current().integer(QStringLiteral("QTD_PAGAMENTOS"));
    if (header)
        context.file.writeLine(header->write(r));
    const double headers = header ? 1 : 0;
    // With the frame, a header and three items give QtdeDetalhes 1 + 3 + 1 = 5 and
    // QtdeRegistrosLote 2; without it QtdeDetalhes is 3.
    state.QtdeDetalhes = frame ? headers : 0;
    senha.ValorTotalArquivo = rtl::Currency();
    if (frame) {
        senha.QtdeRegistrosLote = headers;
        senha.QtdeRegistrosArquivo = 0;
    }

    for (; !items.eof(); items.next()) {
        LayoutRecord d = record(items.current());
        d.sequence = ++r.sequence;
        if (frame)
            senha.QtdeRegistrosArquivo += 1;
        if (const LayoutTable *table = detailTable(d)) {
            context.file.writeLine(detail(*table, d));
            senha.ValorTotalArquivo += d.paid;
            ++context.itemsWritten;
            written(d);
        }
        state.QtdeDetalhes += 1;
    }

    if (frame) {
        state.QtdeDetalhes += 1;
        senha.QtdeRegistrosLote += 1;
    }
    // With three items the header is 1, the details 2 to 4 and the trailer 5. Totals go in before
    // the trailer hook, which may still change them.
    ++r.sequence;
    r.fileTotal = senha.ValorTotalArquivo;
    r.details = state.QtdeDetalhes;
    trailer(r);
    context.file.writeLine(trailerTable().write(r));
    if (endOfFileMark())
        context.file.writeEndOfFileMark();
}

RunResult runLayout(LayoutWriter &writer, RunEnvironment &env)
{
    const QDateTime now = rtl::Clock::workstationNow();
    writer.prepare(&env.data.payment(), env.data.parameter(), now.date(), now.time());
    return runRemittance(writer, env);
}

} // namespace quira::remittance::layouts
