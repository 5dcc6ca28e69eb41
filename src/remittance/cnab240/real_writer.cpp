#include "src/remittance/cnab240/real_writer.h"

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/itau_writer.h"

namespace quira::remittance::cnab240 {

namespace {
// A slip keeps its charges and deductions whatever its document value.
const AdjustmentRules kRealAdjustment{false, false};
} // namespace

std::optional<RealForm> realForm(const QString &modality)
{
    bool number = false;
    modality.toInt(&number);
    // The lot header states the launch form read as a number: a code that is none has
    // no lot to go in. IPTU is routed to segment N, which has no block for it.
    if (!number || modality == QLatin1String("19"))
        return std::nullopt;
    if (modality == QLatin1String("11"))
        return RealForm::Bill;
    if (modality == QLatin1String("16"))
        return RealForm::Darf;
    if (modality == QLatin1String("17"))
        return RealForm::Gps;
    if (modality == QLatin1String("18"))
        return RealForm::DarfSimples;
    if (isOneOf(modality, {"22", "23", "24"}))
        return RealForm::Gare;
    if (isOneOf(modality, {"25", "26", "27"}))
        return RealForm::Vehicle;
    if (isOneOf(modality, {"30", "31"}))
        return RealForm::Slip;
    return RealForm::Credit;
}

QString realLotVersion(const QString &modality)
{
    const int code = modality.toInt();
    const bool taxes = code == 11 || (code >= 16 && code <= 20) || (code >= 22 && code <= 27);
    return taxes ? QStringLiteral("010") : QStringLiteral("030");
}

void RealWriter::validate(const Row &item, ItemValidator &v)
{
    if (titleItem(item))
        v.titleTests(item);
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // The common modality test, in this file's words.
    if (isBlank(m))
        v.log(item, itau_messages::modalidadeLancamento);
    validateTail(item, v, m, realForm(m).has_value(), {QStringLiteral("Real"), false, true});
}

ItemRecords RealWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                    QStringList *negatives)
{
    const std::optional<RealForm> form = realForm(lot.modalidade);
    if (!form)
        return {};
    ItemBuilder b = adjustedBuilder(lot, item, firstSequence, overflows, negatives, kRealAdjustment);
    switch (*form) {
    case RealForm::Credit:
        b.add(real::segmentA());
        b.add(real::segmentB());
        break;
    case RealForm::Slip:
        b.add(real::segmentJ());
        break;
    case RealForm::Bill:
        b.add(real::segmentO());
        if (item.integer(QStringLiteral("PAGAMENTO_FGTS")) == 1)
            b.add(real::segmentW());
        break;
    default:
        b.add(real::segmentN(*form));
        break;
    }
    return b.out;
}

RealWriter::RealWriter() : Cnab240Writer({real::fileHeader, real::lotHeader, real::lotTrailer, real::fileTrailer}) {}

RunResult GeraPagamentoEletronicoReal(RunEnvironment &env)
{
    return runCnab240<RealWriter>(env);
}

} // namespace quira::remittance::cnab240
