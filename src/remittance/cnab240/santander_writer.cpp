/*
 * Fits Santander's file into the common CNAB 240 writer by supplying the run's settings, the
 * checks on an item and the segments it gives. kModalities ties the last two together: validate
 * looks the item's code up to learn whether the form is taken, and itemRecords looks the lot's
 * code up to choose the segments. The columns themselves come from the table functions in the
 * santander namespace.
 */
#include "src/remittance/cnab240/santander_writer.h"

#include "src/remittance/cnab240/itau_writer.h"

namespace quira::remittance::cnab240 {

namespace {
// A new tax code needs a row here and, unless it is laid out as N2 like 16, a case in variantOf.
// Only 35 names a launch form of its own for the lot header.
const SantanderModality kModalities[] = {
    {"01", "031", "", SantanderForm::Credit}, {"03", "031", "", SantanderForm::Credit},
    {"05", "031", "", SantanderForm::Credit}, {"10", "031", "", SantanderForm::Credit},
    {"20", "031", "", SantanderForm::Credit}, {"35", "030", "35", SantanderForm::Oct},
    {"30", "030", "", SantanderForm::Slip},   {"31", "030", "", SantanderForm::Slip},
    {"17", "010", "", SantanderForm::Tax},    {"16", "010", "", SantanderForm::Tax},
    {"18", "010", "", SantanderForm::Tax},    {"22", "010", "", SantanderForm::Tax},
    {"23", "010", "", SantanderForm::Tax},    {"24", "010", "", SantanderForm::Tax},
    {"25", "010", "", SantanderForm::Tax},    {"26", "010", "", SantanderForm::Tax},
    {"27", "010", "", SantanderForm::Tax},    {"11", "010", "", SantanderForm::Bill},
};

// A slip keeps its charges and deductions whatever its document value; the daily
// discount without a rebate counts only while today is before the due date.
const AdjustmentRules kSantanderAdjustment{true, false};
} // namespace

const SantanderModality *santanderModality(const QString &code)
{
    return launchFormOf(kModalities, code);
}

namespace santander_messages {
QString gerado(const QString &path) { return QStringLiteral("Arquivo %1 gerado!").arg(path); }
} // namespace santander_messages

RunPolicy SantanderWriter::policy() const
{
    RunPolicy p;
    p.extension = QStringLiteral(".TXT");
    p.generatedMessage = santander_messages::gerado;
    return p;
}

LotFrame SantanderWriter::lotFrame() const
{
    LotFrame frame;
    frame.lotHeaderWithFirstItem = true;
    return frame;
}

void SantanderWriter::validate(const Row &item, ItemValidator &v)
{
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // Runs before validateTail, which needs its answer.
    const bool title = titleAndModalityRules(item, m, v);
    validateTail(item, v, m, santanderModality(m) != nullptr, {QStringLiteral("Santander"), title, true});
}

ItemRecords SantanderWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                         QStringList *negatives)
{
    const SantanderModality *modality = santanderModality(lot.modalidade);
    // A code outside the table gives no records at all, so no segment is guessed for it.
    if (!modality)
        return {};
    ItemBuilder b = adjustedBuilder(lot, item, firstSequence, overflows, negatives, kSantanderAdjustment);
    switch (modality->form) {
    case SantanderForm::Credit:
        b.add(santander::segmentA());
        b.add(santander::segmentB());
        break;
    case SantanderForm::Oct:
        b.add(santander::segmentI());
        break;
    case SantanderForm::Slip:
        b.add(santander::segmentJ());
        b.add(santander::segmentJ52());
        break;
    case SantanderForm::Tax:
        // The lot's code goes along because this one form covers several layouts of segment N.
        b.add(santander::segmentN(lot.modalidade));
        b.add(santander::segmentB());
        break;
    case SantanderForm::Bill:
        b.add(santander::segmentO());
        break;
    }
    return b.out;
}

// The four functions have the same signature, so two of them swapped could go unnoticed: the order
// is file header, lot header, lot trailer, file trailer.
SantanderWriter::SantanderWriter()
    : Cnab240Writer({santander::fileHeader, santander::lotHeader, santander::lotTrailer, santander::fileTrailer})
{
}

RunResult GeraPagamentoEletronicoSantander(RunEnvironment &env)
{
    return runCnab240<SantanderWriter>(env);
}

} // namespace quira::remittance::cnab240
