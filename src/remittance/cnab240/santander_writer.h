#pragma once
// GeraPagamentoEletronicoSantander: Banco Santander's CNAB 240 supplier-payment file
// (file layout 060), named ".TXT", each lot's header written with the lot's first item.

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

// The segments each launch form gives in this file.
enum class SantanderForm { Credit, Oct, Slip, Tax, Bill };
struct SantanderModality {
    const char *code;
    const char *lotVersion;  // lot header 14-16
    const char *launchForm;  // lot header 12-13; empty for the lot's own
    SantanderForm form;
};
// The Santander table of launch forms; nullptr for a code it does not take.
const SantanderModality *santanderModality(const QString &code);

namespace santander_messages {
QString gerado(const QString &path);
} // namespace santander_messages

class SantanderWriter : public Cnab240Writer {
public:
    SantanderWriter();
    RunPolicy policy() const override;
    void validate(const Row &item, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("033"); }
    LotFrame lotFrame() const override;
};

namespace santander {
const Cnab240Table &fileHeader();
// GeraHeaderLote: the lot's layout version and launch form come from the table.
const Cnab240Table &lotHeader();
const Cnab240Table &segmentA();
// GeraSegmentoB, after A and after N.
const Cnab240Table &segmentB();
const Cnab240Table &segmentI();
const Cnab240Table &segmentJ();
const Cnab240Table &segmentJ52();
const Cnab240Table &segmentO();
// The tax segments N1, N2, N3, N5 and N_IPVA_LICENCIAMENTO_DPVAT, by the lot's launch
// form (N2 for one without a variant).
const Cnab240Table &segmentN(const QString &modality);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace santander

// GeraPagamentoEletronicoSantander over the host's contexts.
RunResult GeraPagamentoEletronicoSantander(RunEnvironment &env);

} // namespace quira::remittance::cnab240
