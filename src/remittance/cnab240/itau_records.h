#pragma once
// The records of the Itaú SISPAG CNAB 240 file (file layout 080, lot layout 040).

#include "src/remittance/amount_adjustment.h"
#include "src/remittance/host_contexts.h"
#include "src/remittance/record_table.h"

#include <QTime>

namespace quira::remittance::cnab240 {

// Everything a record of the file reads.
struct ItauRecord {
    const Row *parameter = nullptr;  // Q_Parametro
    const Row *payment = nullptr;    // Q_Pagamento
    const Row *item = nullptr;       // Q_Arquivo's current item
    const Lot *lot = nullptr;
    int sequence = 0;                // of the record within its lot
    Adjustment adjustment;
    rtl::Currency paid;              // VALOR_BRUTO
    rtl::Currency document;          // paid - charges + deductions
    QDate today;
    QTime now;
    // Lot and file trailers.
    double lotRecords = 0;
    rtl::Currency lotAmount;
    rtl::Currency taxCharges;
    rtl::Currency ipvaDeductions;
    QString marker;                  // kind of the last detail written
    int qtdeLotes = 0;
    double qtdeRegistrosArquivo = 0;

    QString modality() const { return lot ? lot->modalidade : QString(); }
};

using ItauTable = RecordTable<ItauRecord>;

namespace itau {
const ItauTable &fileHeader();
const ItauTable &lotHeader();
const ItauTable &segmentA(const ItauRecord &r);   // by modality and payee bank
const ItauTable &segmentB(const ItauRecord &r);
const ItauTable &segmentJ(const ItauRecord &r);   // slip or Pix QR code
const ItauTable &segmentJ52(const ItauRecord &r);
const ItauTable &segmentO();
const ItauTable &lotTrailer(const ItauRecord &r); // by the segment marker
const ItauTable &fileTrailer();
// Tax segments.
const ItauTable &segmentN(const ItauRecord &r);   // by the lot's modality
const ItauTable &segmentBTax(const ItauRecord &r);
// The DARF Simples percentage; throws std::domain_error without accumulated revenue.
QString darfSimplesPercent(const ItauRecord &r);
// Every table, for the layout checks.
std::vector<const ItauTable *> allTables();
} // namespace itau

} // namespace quira::remittance::cnab240
