#pragma once
// GeraPagamentoEletronicoHSBC: HSBC's CNAB 240 supplier-payment file (file layout 020,
// density 01600, "CPG" and "Y2K"), the accounts in HSBC's form, one sequence number an
// item whatever its records.

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

namespace hsbc_messages {
extern const QString carteira;
} // namespace hsbc_messages

// Slips (30, 31) go as segment J; every other launch form as A and B, GPS (34) with D.
bool hsbcSlip(const QString &modality);

class HsbcWriter : public Cnab240Writer {
public:
    HsbcWriter();
    void validate(const Row &item, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("399"); }
    LotFrame lotFrame() const override;
    Cnab240Record base() const override;
    QString lotHeader(WriteContext &context, const Lot &lot) override;
    // The charges the current lot's slips state, for its trailer.
    rtl::Currency m_lotCharges;
};

namespace hsbc {
const Cnab240Table &fileHeader();
const Cnab240Table &lotHeader();
const Cnab240Table &segmentA();
const Cnab240Table &segmentB();
const Cnab240Table &segmentD();
const Cnab240Table &segmentJ(const Cnab240Record &r);  // by the slip's stored code
// The charges segment J states (what they exceed the discount by).
rtl::Currency statedCharges(const Cnab240Record &r);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace hsbc

// GeraPagamentoEletronicoHSBC over the host's contexts.
RunResult GeraPagamentoEletronicoHSBC(RunEnvironment &env);

} // namespace quira::remittance::cnab240
