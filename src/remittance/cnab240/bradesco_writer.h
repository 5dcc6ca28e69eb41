#pragma once
// GeraPagamentoEletronicoBradescoCNAB240: Bradesco's CNAB 240 supplier-payment file (file
// layout 089, density 01600), with the Pix forms of segments A and B (a transfer) and J
// and J-52 (a QR code) and the tax blocks of segment N.

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

namespace bradesco_messages {
extern const QString contaSemDigitoAgencia;
extern const QString nossoNumero;
} // namespace bradesco_messages

// The lot kinds of the file: the layout version of the lot header and the segments of
// each item.
enum class BradescoForm { Credit, PixTransfer, PixQrCode, Slip, Bill, Tax };
struct BradescoLotKind {
    BradescoForm form;
    const char *version;
};
// Nothing for a launch form the file has no records for.
std::optional<BradescoLotKind> bradescoLotKind(const QString &modality);
// Positions 18-20 of segment A.
QString bradescoClearingCode(qint64 payeeBank, const QString &modality);

class BradescoWriter : public Cnab240Writer {
public:
    BradescoWriter();
    void validate(const Row &item, ItemValidator &validator) override;
    void validateBatch(Cursor &items, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("237"); }
};

namespace bradesco {
const Cnab240Table &fileHeader();
const Cnab240Table &lotHeader();
// A Pix transfer's A states the payee's account only when the key is the account's
// details (key kind "05").
const Cnab240Table &segmentA(bool pix, bool pixByAccount = false);
const Cnab240Table &segmentB(bool pix);
const Cnab240Table &segmentJ(bool pix);
const Cnab240Table &segmentJ52(const QString &modality);
const Cnab240Table &segmentO();
const Cnab240Table &segmentW();
const Cnab240Table &segmentN(const QString &modality);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace bradesco

// GeraPagamentoEletronicoBradescoCNAB240 over the host's contexts.
RunResult GeraPagamentoEletronicoBradescoCNAB240(RunEnvironment &env);

} // namespace quira::remittance::cnab240
