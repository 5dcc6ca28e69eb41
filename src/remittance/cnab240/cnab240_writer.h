#pragma once
// What every CNAB 240 writer shares around its record tables: the run's batch, account
// and clock, the walk of the lots, and the last tests of the validation pass, which
// build each item's records without writing them to find what the bank could not take
// (a value longer than its field, an amount below zero, a launch form the writer has no
// records for, an item in no lot).

#include "src/remittance/cnab240/cnab240_record.h"
#include "src/remittance/cnab240/lot_engine.h"
#include "src/remittance/fields.h"

#include "platform/rtl/clock.h"

#include <optional>
#include <utility>
#include <vector>

namespace quira::remittance::cnab240 {

// The header and trailer tables of a file, when they do not depend on the record.
struct Cnab240Frame {
    const Cnab240Table &(*fileHeader)();
    const Cnab240Table &(*lotHeader)();
    const Cnab240Table &(*lotTrailer)();
    const Cnab240Table &(*fileTrailer)();
};

class Cnab240Writer : public Writer, protected Cnab240Layout {
public:
    explicit Cnab240Writer(const Cnab240Frame &frame) : m_frame(frame) {}

    // The run's batch, account and clock; what the records read of them that is the
    // same for every item is read here once.
    virtual void prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now);
    void write(WriteContext &context) override;

    // The records of one item in a lot, its first record numbered `firstSequence`. With
    // `overflows`, nothing is built: the values that would not fit are noted there and
    // the amounts below zero in `negatives`.
    virtual ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                    QStringList *negatives = nullptr) = 0;

protected:
    // The record context of the run, without lot or item.
    virtual Cnab240Record base() const;
    virtual QString bankCode() const = 0;

    virtual const Cnab240Table &fileHeaderTable(const Cnab240Record &) const { return m_frame.fileHeader(); }
    virtual const Cnab240Table &lotHeaderTable(const Cnab240Record &) const { return m_frame.lotHeader(); }
    virtual const Cnab240Table &lotTrailerTable(const Cnab240Record &) const { return m_frame.lotTrailer(); }
    virtual const Cnab240Table &fileTrailerTable(const Cnab240Record &) const { return m_frame.fileTrailer(); }

    struct TailRules {
        QString bankName;             // names the file in the "não é aceita" message
        bool purposeLogged = false;   // the writer's own rules already refused a missing purpose
        bool darfSimplesNeedsRevenue = false;
    };
    // The tests every CNAB 240 writer ends its validation of an item with, after its own
    // rules, on the item's MODALIDADE_PAGAMENTO as the writer read it; `accepted` tells the
    // launch forms the writer has records for.
    void validateTail(const Row &item, ItemValidator &v, const QString &modality, bool accepted,
                      const TailRules &rules);

    // Empty after trimming.
    static bool blank(const Row &item, const char *column);
    // The first 10 characters of NUMERO_TITULO, without their first "-" and then their
    // first "/", are a whole number.
    static bool titleNumberIsNumeric(const Row &item);

    // Builds (or, with `overflows`, checks) one record after another of an item.
    struct ItemBuilder {
        Cnab240Record r;
        int firstSequence;
        Overflows *overflows;
        ItemRecords out;
        // What the sequence in the lot grows by from one record of the item to the next
        // (0 where every record carries the item's number).
        int sequenceStep = 1;
        // A record with the next number in the lot: the item's A, J or N, whose number
        // the records completing it repeat.
        void add(const Cnab240Table &table);
        // A record with the next number that completes no other (a J-52 after its J).
        void addNext(const Cnab240Table &table);
        // A record that completes the last one added (a B after its A, J or N) and
        // repeats its number.
        void addComplement(const Cnab240Table &table);
        void put(const Cnab240Table &table, int sequence);
        // The numbers taken so far, and the one the next complement repeats.
        int numbers = 0;
        int principal = 0;
    };
    ItemBuilder builder(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                        QStringList *negatives) const;
    // The same for the files that state the summed charges and deductions and add the
    // amount paid to both totals. Without `charges`, for records that state neither the
    // charges nor the document's value, only the deductions are worked out.
    ItemBuilder summedBuilder(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                              QStringList *negatives, bool charges = true) const;
    // The same for the files that state the common charges and deductions under `rules`
    // and add the amount paid to both totals.
    ItemBuilder adjustedBuilder(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                QStringList *negatives, const AdjustmentRules &rules) const;

    QString fileHeader(WriteContext &context) override;
    QString lotHeader(WriteContext &context, const Lot &lot) override;
    ItemRecords item(WriteContext &context, const Lot &lot, const Row &item, int firstSequence) override;
    QString lotTrailer(WriteContext &context, const Lot &lot, const LotTotals &totals) override;
    QString fileTrailer(WriteContext &context, int lots) override;

    const Row *m_payment = nullptr;
    const Row *m_parameter = nullptr;
    QDate m_today;
    QTime m_now;
    // Texts the validation reads the payee's bank of every item into, its room kept.
    QString m_readPayeeBank;

private:
    QString m_readPurpose;
    QString m_bank;
    QDate m_paymentDate;
    QString m_paymentDateText;  // formatted once a run: every item states it
    static ItemBuilder adjusted(ItemBuilder b, const Adjustment &adjustment);
    Cnab240Frame m_frame;
    // The headers depend only on the account and the lot: checked once a run, once a lot.
    // What the file header and then the lot's header would not take.
    const Overflows &headerOverflows(const Lot &lot);
    struct HeaderCheck {
        QString purpose;
        QString modality;
        Overflows overflows;
    };
    std::vector<HeaderCheck> m_headerChecks;
    std::optional<Overflows> m_fileHeaderOverflows;
    // What the check of an item found beside overflows and amounts below zero.
    mutable QStringList m_refusals;
};

// The entry of a writer's table of launch forms whose `code` is `modality`, compared as
// the exact text; nullptr for none.
template <class Entry, size_t N>
const Entry *launchFormOf(const Entry (&table)[N], const QString &modality)
{
    for (const Entry &e : table)
        if (isCode(modality, e.code))
            return &e;
    return nullptr;
}

// Runs a writer of type W on the host's contexts, with the run's clock.
template <class W>
RunResult runCnab240(RunEnvironment &env)
{
    W writer;
    const QDateTime now = rtl::Clock::workstationNow();
    writer.prepare(&env.data.payment(), env.data.parameter(), now.date(), now.time());
    return runRemittance(writer, env);
}

} // namespace quira::remittance::cnab240
