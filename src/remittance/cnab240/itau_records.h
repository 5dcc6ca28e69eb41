#pragma once
// The records of the Itaú SISPAG CNAB 240 file (file layout 080, lot layout 040).

#include "src/remittance/cnab240/cnab240_record.h"

namespace quira::remittance::cnab240 {

using ItauTable = Cnab240Table;

namespace itau {
const ItauTable &fileHeader();
const ItauTable &lotHeader();
const ItauTable &segmentA(const Cnab240Record &r);   // by modality and payee bank
const ItauTable &segmentB(const Cnab240Record &r);
const ItauTable &segmentJ(const Cnab240Record &r);   // slip or Pix QR code
const ItauTable &segmentJ52(const Cnab240Record &r);
const ItauTable &segmentO();
const ItauTable &lotTrailer(const Cnab240Record &r); // by the segment marker
const ItauTable &fileTrailer();
// Tax segments.
const ItauTable &segmentN(const Cnab240Record &r);   // by the lot's modality
const ItauTable &segmentBTax(const Cnab240Record &r);
// The DARF Simples percentage; throws std::domain_error without accumulated revenue.
QString darfSimplesPercent(const Cnab240Record &r);
// Every table, for the layout checks.
std::vector<const ItauTable *> allTables();
} // namespace itau

} // namespace quira::remittance::cnab240
