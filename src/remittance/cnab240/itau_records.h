#pragma once
// The records of the Itaú SISPAG CNAB 240 file (file layout 080, lot layout 040).

#include "src/remittance/cnab240/cnab240_record.h"

namespace quira::remittance::cnab240 {

using ItauTable = Cnab240Table;

// The layout of a lot (its header's 14-16): "040" for credits, cheques, OP, DOC, TED
// and Pix transfers, "030" for slips, Pix QR codes, bills and taxes.
const char *itauLotLayout(const QString &modality);

namespace itau {
const ItauTable &fileHeader();
const ItauTable &lotHeader();
const ItauTable &segmentA(const Cnab240Record &r);   // by modality and payee bank
const ItauTable &segmentB(const Cnab240Record &r);
const ItauTable &segmentJ(const Cnab240Record &r);   // slip or Pix QR code
const ItauTable &segmentJ52(const Cnab240Record &r);
// The J-52 of a Pix QR code after its J-52: the location or key and the TXID.
const ItauTable &segmentJ52Pix();
const ItauTable &segmentO();
const ItauTable &lotTrailer(const Cnab240Record &r); // by the segment marker
const ItauTable &fileTrailer();
// Tax segments.
const ItauTable &segmentN(const Cnab240Record &r);   // by the lot's modality
const ItauTable &segmentBTax(const Cnab240Record &r);
// The DARF Simples percentage; throws std::domain_error without accumulated revenue.
QString darfSimplesPercent(const Cnab240Record &r);
// What a tax's segment N states beside the place it is paid on: its principal, the share
// of other entities (a GPS's) or the discount (an IPVA's), and the charges; with the total
// paid they add up, and the trailer of a tax lot sums them.
struct TaxAmounts {
    rtl::Currency principal;
    rtl::Currency others;
    rtl::Currency charges;
};
TaxAmounts taxAmounts(const Cnab240Record &r);
// Every table, for the layout checks.
std::vector<const ItauTable *> allTables();
} // namespace itau

} // namespace quira::remittance::cnab240
