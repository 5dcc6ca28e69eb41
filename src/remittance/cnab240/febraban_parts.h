#pragma once
// The parts of FEBRABAN's CNAB 240 payment records that the generic, Bradesco and Banco
// do Brasil files write alike; each writer completes them with its own fields. Internal
// to those writers.

#include "src/remittance/cnab240/record_fields.h"

#include <optional>

namespace quira::remittance::cnab240::febraban {

using namespace record_fields;

// The company's account at the paying bank: positions 53-102 of file and lot headers.
std::vector<F> companyAccount();

// File header. `agreement` fills 33-52, `bankName` 103-132, `version` 164-166,
// `density` 167-171; `reserved` is 172-240.
struct FileHeaderParts {
    F agreement;
    F bankName;
    F version;
    F density;
    std::vector<F> reserved;
};
std::vector<F> fileHeader(const FileHeaderParts &parts);
// The remittance mark, date and time of generation and the batch's number (143-163).
std::vector<F> fileGeneration();

// Lot header: `version` at 14-16, `agreement` at 33-52, `tail` from 223 on.
std::vector<F> lotHeader(F version, F agreement, std::vector<F> tail);
// The lot's launch form as a number at `s`.
F lotModality(int s = 12);
// Its positions 1-17: lot, service type, `launchForm` at 12-13, `version` at 14-16.
std::vector<F> lotHeaderHead(F version, F launchForm = lotModality());
// The company's address from the message on (103-222).
std::vector<F> companyAddress();
// The indicator of the form of payment (223-224), a number in the headers of credit and
// tax lots: "00", none stated; blanks in a lot for which `reserved` holds (slips).
F noPaymentFormIndicator(bool (*reserved)(const R &));

// The item's reference: TIPO followed by SEQUENCIAL_ITEM_PAGAMENTO, at `s`.
F itemReference(int s);

// "PIX" in the bank's reserved field of a Pix batch's file header (172-191), and the
// blanks after it (192-240).
std::vector<F> pixReserved();

// The payee's bank, agency and account (21-43) as the modality row holds them.
std::vector<F> payeeAccount();
// The first two characters of the payee's trimmed account digit (42-43), blanks for
// those it does not have: one read for both places.
F payeeDigits(int s);
// "PP" for a savings account of the modality, otherwise "CC" (225-226), when `applies`.
F accountKind(std::function<bool(const R &)> applies);

// Segment B after the arrears when the fine is not stated (196-240).
std::vector<F> segmentBTail();
// Segment B from the code for the payee on (211-240).
std::vector<F> segmentBNotice();

// Segment A from the payee's name to the real payment (positions 44-177); `reference`
// fills 74-93.
std::vector<F> segmentACredit(F reference);

// Segment B of a credit from its blanks to the arrears (positions 15-195).
std::vector<F> segmentBPayee();
// The payee's postal code and its complement (eight places) as CEPNumerico gives them:
// always eight digits, so one field serves both.
F payeePostalCode(int s, Fill fill);
// Its payee and address (15-127).
std::vector<F> segmentBAddress();

// Segment J from the payee's name on (62-240): `dueDate` names the date 92-99 states,
// `reference` fills 183-202, `nossoNumero` 203-222, `currency` 223-224.
std::vector<F> segmentJTail(const char *dueDate, F reference, F nossoNumero,
                            F currency = num(223, 2, "CODIGO_INDICE"));

// The bar code field of segment J (18-61), rebuilt from `factorDate` when the slip's
// value was not read from its code.
F slipBarCodeField(const char *factorDate);

// Segment J-52 up to the payee's name (1-131); `movement` fills 16-17, `bank` 1-3.
std::vector<F> segmentJ52Head(F movement, F bank = bankCode());
// Its drawer (132-240).
std::vector<F> segmentJ52Drawer();

// Segment O (1-240) with the item's `reference` at 123-142, the `dueDate` at 92-99 and
// the date it is paid on at 100-107.
std::vector<F> segmentO(F reference, F dueDate = itemDate(92, "DATA_VENCIMENTO_BOLETO"),
                        F paidOn = itemDate(100, "DATA_PAGAMENTO_BOLETO"));

// Segment N: its tax block by the launch form, `reference` at 18-37 and the revenue
// code `revenue` at 111-116.
enum class TaxBlock { Darf, Gps, DarfSimples, Darj, Gare };
// Segment N up to the amount paid (1-110), `reference` at 18-37.
std::vector<F> segmentNHead(F reference);
std::optional<TaxBlock> taxBlock(const QString &modality);
std::vector<F> segmentN(TaxBlock block, F reference, F revenue);
// Its contributor (111-132): `revenue` at 111-116, the contributor's kind and number.
std::vector<F> segmentNContributor(F revenue);
// The segment N tables of one file, one a tax block, named after `file`.
class TaxSegments {
public:
    TaxSegments(const QString &file, const F &reference, const F &revenue);
    // DARF for a launch form without a block of its own.
    const Cnab240Table &of(const QString &modality) const;

private:
    std::vector<Cnab240Table> m_tables;
};
// The DARF Simples share of the accumulated revenue, "0000000" without a revenue: of
// the amount paid, or of `amount`.
QString darfSimplesPercent(const R &r);
QString revenueShare(const R &r, rtl::Currency amount);

// Segment W, the FGTS complement of a bill (revenue, contributor, FGTS identifier and
// seal): the bank form under the writer's bank code, the generic form under the batch's.
enum class SegmentWForm { Bank, Generic };
std::vector<F> GeraSegmentoW(SegmentWForm form);

std::vector<F> lotTrailer();
std::vector<F> fileTrailer();
// The file trailer's counts of lots and records (1-29).
std::vector<F> fileTrailerCounts();

} // namespace quira::remittance::cnab240::febraban
