/*
 * Carries a CNAB 240 run from its batch to finished records, leaving the tables and the item rules
 * to the derived writers. prepare() must come first, because base() copies the values stored there
 * into the context of each record. An item then takes one of two paths through itemRecords():
 * validateTail() passes an Overflows, so its tables are only checked, while item() passes null, so
 * they are written. ItemBuilder::put() is where the two part, and the numbering before it is
 * common to both. write() leaves the walk of the lots to writeLots(), with this object as the
 * layout.
 */
#include "src/remittance/cnab240/cnab240_writer.h"

#include "src/remittance/cnab240/slip_bar_code.h"
#include "src/remittance/fields.h"
#include "src/remittance/remittance_run.h"

#include <algorithm>

namespace quira::remittance::cnab240 {

void Cnab240Writer::prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now)
{
    m_payment = payment;
    m_parameter = parameter;
    m_today = today;
    m_now = now;
    // bankCode() is pure virtual, so it is asked here and not in the constructor, where the
    // derived writer's override could not yet be reached.
    m_bank = bankCode();
    m_paymentDate = payment ? payment->date(QStringLiteral("DATA_PAGAMENTO")) : QDate();
    m_paymentDateText = dateDDMMYYYY(m_paymentDate);
    // Both caches were measured with the previous account, batch and clock; if kept,
    // headerOverflows() would answer for the old run.
    m_headerChecks.clear();
    m_fileHeaderOverflows.reset();
}

void Cnab240Writer::write(WriteContext &context)
{
    writeLots(*this, context);
}

Cnab240Record Cnab240Writer::base() const
{
    Cnab240Record r;
    r.bank = m_bank;
    r.payment = m_payment;
    r.parameter = m_parameter;
    r.today = m_today;
    r.now = m_now;
    r.paymentDate = m_paymentDateText;
    return r;
}

bool Cnab240Writer::blank(const Row &item, const char *column)
{
    return blankColumn(item, columnName(column));
}

bool Cnab240Writer::titleNumberIsNumeric(const Row &item)
{
    const QString kept = titleDigits(item.text(QStringLiteral("NUMERO_TITULO"))).trimmed();
    // all_of is true for an empty range, so the isEmpty test is what keeps a blank title from
    // passing as a number.
    return !kept.isEmpty() && std::all_of(kept.begin(), kept.end(), asciiDigit);
}

void Cnab240Writer::ItemBuilder::add(const Cnab240Table &table)
{
    // The number is kept before addNext() moves the counter on. With firstSequence 5 and step 1,
    // an A gets 5, its B through addComplement() repeats 5, and the next add() gets 6.
    principal = firstSequence + sequenceStep * numbers;
    addNext(table);
}

void Cnab240Writer::ItemBuilder::addNext(const Cnab240Table &table)
{
    put(table, firstSequence + sequenceStep * numbers++);
    // Counts the numbers taken, not the records: an A with its B gives 1. With a step of 0 it
    // still grows, though each record carries firstSequence.
    out.sequences = numbers;
}

void Cnab240Writer::ItemBuilder::addComplement(const Cnab240Table &table)
{
    put(table, principal);
}

void Cnab240Writer::ItemBuilder::put(const Cnab240Table &table, int sequence)
{
    r.sequence = sequence;
    if (overflows) {
        checkRecord(table, r, *overflows);
        // An empty entry stands for the record, so the list is as long in a check as in a real
        // write.
        out.records.emplace_back();
    } else {
        out.records.push_back(table.write(r));
    }
}

Cnab240Writer::ItemBuilder Cnab240Writer::builder(const Lot &lot, const Row &item, int firstSequence,
                                                  Overflows *overflows, QStringList *negatives) const
{
    ItemBuilder b{base(), firstSequence, overflows, {}};
    // Most items have two records, a few four.
    b.out.records.reserve(4);
    // The context keeps only the addresses of lot and item, so both must outlive the builder and
    // its copies.
    b.r.lot = &lot;
    b.r.item = &item;
    b.r.negatives = negatives;
    b.r.refusals = overflows ? &m_refusals : nullptr;
    b.r.paid = item.money(QStringLiteral("VALOR_BRUTO"));
    // Stays equal to the amount paid unless adjusted() works out charges and deductions; a plain
    // builder() also leaves the lot and file amounts of its result unset.
    b.r.document = b.r.paid;
    return b;
}

Cnab240Writer::ItemBuilder Cnab240Writer::adjusted(ItemBuilder b, const Adjustment &adjustment)
{
    b.r.adjustment = adjustment;
    // Works back from the amount paid to the face value: 105.00 paid with 10.00 of charges and
    // 5.00 of deductions gives a document of 100.00.
    b.r.document = b.r.paid - adjustment.charges() + adjustment.deductions();
    b.out.lotAmount = b.r.paid;
    b.out.fileAmount = b.r.paid;
    return b;
}

Cnab240Writer::ItemBuilder Cnab240Writer::summedBuilder(const Lot &lot, const Row &item, int firstSequence,
                                                        Overflows *overflows, QStringList *negatives,
                                                        bool charges) const
{
    return adjusted(builder(lot, item, firstSequence, overflows, negatives),
                    adjustAmountsSummed(item, m_paymentDate, m_today, charges));
}

Cnab240Writer::ItemBuilder Cnab240Writer::adjustedBuilder(const Lot &lot, const Row &item, int firstSequence,
                                                          Overflows *overflows, QStringList *negatives,
                                                          const AdjustmentRules &rules) const
{
    return adjusted(builder(lot, item, firstSequence, overflows, negatives),
                    adjustAmounts(item, m_paymentDate, m_today, rules));
}

// The result may point into m_headerChecks, where the next new lot can move the entries, so a
// caller that keeps it must copy it, as validateTail() does.
const Overflows &Cnab240Writer::headerOverflows(const Lot &lot)
{
    static const Overflows none;
    if (!m_parameter || !m_payment)
        return none;
    if (!m_fileHeaderOverflows) {
        Overflows found;
        const Cnab240Record r = base();
        checkRecord(fileHeaderTable(r), r, found);
        m_fileHeaderOverflows = std::move(found);
    }
    // A run has a few lots, and every item asks again: a short list is soon searched.
    for (const HeaderCheck &known : m_headerChecks)
        if (known.purpose == lot.finalidade && known.modality == lot.modalidade)
            return known.overflows;
    Cnab240Record r = base();
    r.lot = &lot;
    // Each lot starts from a copy of the file header's findings, so an item is told of both
    // headers in one list.
    Overflows found = *m_fileHeaderOverflows;
    checkRecord(lotHeaderTable(r), r, found);
    m_headerChecks.push_back({lot.finalidade, lot.modalidade, std::move(found)});
    return m_headerChecks.back().overflows;
}

void Cnab240Writer::validateTail(const Row &item, ItemValidator &v, const QString &modality, bool accepted,
                                 const TailRules &rules)
{
    item.textInto(columnName("FINALIDADE_DOC"), m_readPurpose);
    const QString &purpose = m_readPurpose;
    // An item in no lot would be left out of the file.
    if (isBlank(purpose) && !rules.purposeLogged)
        v.log(item, run_messages::tipoServico);
    if (isBlank(modality))
        return;
    // From here on each failed test returns, because itemRecords() needs a launch form that has
    // tables.
    if (!accepted) {
        v.log(item, run_messages::modalidadeNaoAceita(modality, rules.bankName));
        return;
    }
    if (item.money(QStringLiteral("VALOR_BRUTO")) < rtl::Currency()) {
        v.negativeAmount(item);
        return;
    }
    // On zero revenue revenueShare() gives 0000000, so a writer that sets this rule has the item
    // refused before such a percentage is stated.
    if (rules.darfSimplesNeedsRevenue && isCode(modality, "18")
        && item.money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).isZero()) {
        v.log(item, run_messages::receitaBruta);
        return;
    }
    // The records read the paying account's parameters: without them there is nothing to
    // measure, and the folder test stops the run before any file.
    if (!m_parameter)
        return;
    const Lot lot{purpose, modality, 1, 1};
    Overflows overflows = headerOverflows(lot);
    QStringList negatives;
    // builder() hands this list to the records by address, so it must be emptied before
    // itemRecords() or the previous item's refusals would be logged again.
    m_refusals.clear();
    itemRecords(lot, item, 1, &overflows, &negatives);
    v.overflows(item, overflows);
    v.negatives(item, negatives);
    if (m_refusals.isEmpty())
        return;
    // A slip the writer's own rules refused is not refused again for the code its
    // records could not carry.
    const QString semCodigo = slip_messages::semCodigoBarras(itemTitle(item));
    // Read once before the loop, so that a refusal logged by the loop itself does not suppress
    // semCodigo.
    const bool jaRecusado = v.itemLogged();
    for (const QString &refusal : m_refusals)
        if (!jaRecusado || refusal != semCodigo)
            v.log(item, refusal);
}

QString Cnab240Writer::fileHeader(WriteContext &)
{
    const Cnab240Record r = base();
    return fileHeaderTable(r).write(r);
}

QString Cnab240Writer::lotHeader(WriteContext &, const Lot &lot)
{
    Cnab240Record r = base();
    r.lot = &lot;
    return lotHeaderTable(r).write(r);
}

ItemRecords Cnab240Writer::item(WriteContext &, const Lot &lot, const Row &item, int firstSequence)
{
    return itemRecords(lot, item, firstSequence, nullptr);
}

QString Cnab240Writer::lotTrailer(WriteContext &, const Lot &lot, const LotTotals &totals)
{
    // Only the record count and the total are filled in here; lotPrincipal, lotOthers, lotCharges
    // and marker keep what base() gave them.
    Cnab240Record r = base();
    r.lot = &lot;
    r.lotRecords = totals.records;
    r.lotAmount = totals.amount;
    return lotTrailerTable(r).write(r);
}

QString Cnab240Writer::fileTrailer(WriteContext &context, int lots)
{
    Cnab240Record r = base();
    r.qtdeLotes = lots;
    r.qtdeRegistrosArquivo = context.env.senha.QtdeRegistrosArquivo;
    return fileTrailerTable(r).write(r);
}

} // namespace quira::remittance::cnab240
