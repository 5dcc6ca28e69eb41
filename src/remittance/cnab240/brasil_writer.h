#pragma once
// GeraPagamentoEletronicoBrasil: Banco do Brasil's CNAB 240 supplier-payment file (file
// layout 030, lot layout 020), the agreement code followed by the product "0126".

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

namespace brasil_messages {
extern const QString cartaoSalario;
extern const QString poupanca;
extern const QString tituloServico;
extern const QString tituloCampoLivre;
} // namespace brasil_messages

// The segments each launch form gives in this file.
enum class BrasilForm { Credit, Slip, Bill, Tax };
// Nothing for a launch form the file has no records for.
std::optional<BrasilForm> brasilForm(const QString &modality);
// Positions 18-20 of segment A.
QString brasilClearingCode(const Row &item);

class BrasilWriter : public Cnab240Writer {
public:
    BrasilWriter();
    void validate(const Row &item, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("001"); }
};

namespace brasil {
const Cnab240Table &fileHeader();
const Cnab240Table &lotHeader();
const Cnab240Table &segmentA(const QString &modality);
const Cnab240Table &segmentB();
const Cnab240Table &segmentJ();
const Cnab240Table &segmentJ52();
const Cnab240Table &segmentO();
const Cnab240Table &segmentW();
const Cnab240Table &segmentN(const QString &modality);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace brasil

// GeraPagamentoEletronicoBrasil over the host's contexts.
RunResult GeraPagamentoEletronicoBrasil(RunEnvironment &env);

} // namespace quira::remittance::cnab240
