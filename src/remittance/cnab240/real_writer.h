#pragma once
// GeraPagamentoEletronicoReal: Banco Real's CNAB 240 supplier-payment file (file layout
// 040), its agreement code made of agency, account and "PG".

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

// The segments each launch form gives in this file.
enum class RealForm { Credit, Slip, Bill, Darf, Gps, DarfSimples, Gare, Vehicle };
// Nothing for a launch form the file has no records for.
std::optional<RealForm> realForm(const QString &modality);
// Positions 14-16 of the lot header: "010" or "030" by the launch form read as a number.
QString realLotVersion(const QString &modality);

class RealWriter : public Cnab240Writer {
public:
    RealWriter();
    void validate(const Row &item, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("356"); }
};

namespace real {
const Cnab240Table &fileHeader();
const Cnab240Table &lotHeader();
const Cnab240Table &segmentA();
const Cnab240Table &segmentB();
const Cnab240Table &segmentJ();
const Cnab240Table &segmentO();
const Cnab240Table &segmentW();
// By the tax of the lot; a form that is no tax gives the DARF's.
const Cnab240Table &segmentN(RealForm form);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace real

// GeraPagamentoEletronicoReal over the host's contexts.
RunResult GeraPagamentoEletronicoReal(RunEnvironment &env);

} // namespace quira::remittance::cnab240
