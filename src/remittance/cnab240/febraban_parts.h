#pragma once
// The parts of FEBRABAN's CNAB 240 payment records that the generic, Bradesco and Banco
// do Brasil files write alike; each writer completes them with its own fields. Internal
// to those writers.

#include "src/remittance/cnab240/record_fields.h"

#include <optional>

namespace quira::remittance::cnab240::febraban {

// The company's account at the paying bank: positions 53-102 of file and lot headers.
std::vector<Field> companyAccount();

// File header. `agreement` fills 33-52, `bankName` 103-132, `version` 164-166,
// `density` 167-171; `reserved` is 172-240.
struct FileHeaderParts {
    Field agreement;
    Field bankName;
    Field version;
    Field density;
    std::vector<Field> reserved;
};
std::vector<Field> fileHeader(const FileHeaderParts &parts);
// The remittance mark, date and time of generation and the batch's number (143-163).
std::vector<Field> fileGeneration();

// Lot header: `version` at 14-16, `agreement` at 33-52, `tail` from 223 on.
std::vector<Field> lotHeader(Field version, Field agreement, std::vector<Field> tail);
// The lot's launch form as a number at `s`.
Field lotModality(int s = 12);
// Its positions 1-17: lot, service type, `launchForm` at 12-13, `version` at 14-16.
std::vector<Field> lotHeaderHead(Field version, Field launchForm = lotModality());
// The company's address from the message on (103-222).
std::vector<Field> companyAddress();
// The indicator of the form of payment (223-224), a number in the headers of credit and
// tax lots: "00", none stated; blanks in a lot for which `reserved` holds (slips).
template <bool (*reserved)(const R &)>
Field noPaymentFormIndicator()
{
    return F::text(223, 224,
                   [](const R &r, QString &out) {
                       if (!reserved(r))
                           out.append(QLatin1StringView("00"));
                   },
                   "indicativo de forma de pagamento", NeverLonger);
}

// The item's reference: TIPO followed by SEQUENCIAL_ITEM_PAGAMENTO, at `s`.
Field itemReference(int s);

// "PIX" in the bank's reserved field of a Pix batch's file header (172-191), and the
// blanks after it (192-240).
std::vector<Field> pixReserved();

// The payee's bank, agency and account (21-43) as the modality row holds them.
std::vector<Field> payeeAccount();
// The first two characters of the payee's trimmed account digit (42-43), blanks for
// those it does not have: one read for both places.
Field payeeDigits(int s);
// "PP" for a savings account of the modality, otherwise "CC" (225-226), when `applies`.
template <bool (*applies)(const R &)>
Field accountKind()
{
    return F::text(225, 226,
                   [](const R &r, QString &out) {
                       if (!applies(r))
                           return;
                       r.item->textInto(QStringLiteral("TIPO_CONTA_TITULO_PAGAR"), out);
                       const bool savings = out == QLatin1String("02") || out == QLatin1String("12");
                       out.resize(0);
                       out.append(QLatin1StringView(savings ? "PP" : "CC"));
                   },
                   "TIPO_CONTA_TITULO_PAGAR", NeverLonger);
}

// Segment B after the arrears when the fine is not stated (196-240).
std::vector<Field> segmentBTail();
// Segment B from the code for the payee on (211-240).
std::vector<Field> segmentBNotice();

// Segment A from the payee's name to the real payment (positions 44-177); `reference`
// fills 74-93.
std::vector<Field> segmentACredit(Field reference);

// Segment B of a credit from its blanks to the arrears (positions 15-195).
std::vector<Field> segmentBPayee();
// The payee's postal code and its complement (eight places) as CEPNumerico gives them:
// always eight digits, so one field serves both.
Field payeePostalCode(int s, records::Kind kind);
// Its payee and address (15-127).
std::vector<Field> segmentBAddress();

// Segment J from the payee's name on (62-240): `dueDate` fills 92-99, `reference`
// 183-202, `nossoNumero` 203-222, `currency` 223-224.
std::vector<Field> segmentJTail(Field dueDate, Field reference, Field nossoNumero,
                                Field currency = F::itemNumber<"CODIGO_INDICE">(223, 224));

// The bar code field of segment J (18-61), rebuilt from `factorDate` when the slip's
// value was not read from its code. A slip rebuilt with a value below zero is noted as
// the amounts are.
template <Name factorDate>
QString slipBarCodeOf(const R &r)
{
    const QString valor = QStringLiteral("VALOR_DOCUMENTO");
    if (r.negatives && storedSlipCode(*r.item).isEmpty() && r.item->money(valor) < rtl::Currency()
        && !r.negatives->contains(valor))
        r.negatives->append(valor);
    QString code = slipBarCode(*r.item, columnOf<factorDate>());
    noteSlipCodeFaults(r, code);
    return code;
}
template <Name factorDate>
Field slipBarCodeField()
{
    return F::number(18, 61, &slipBarCodeOf<factorDate>, "código de barras");
}

// Segment J-52 up to the payee's name (1-131); `movement` fills 16-17, `bank` 1-3.
std::vector<Field> segmentJ52Head(Field movement, Field bank = bankCode());
// Its drawer (132-240).
std::vector<Field> segmentJ52Drawer();

// Segment O (1-240) with the item's `reference` at 123-142, the `dueDate` at 92-99 and
// the date it is paid on at 100-107.
std::vector<Field> segmentO(Field reference, Field dueDate = itemDate<"DATA_VENCIMENTO_BOLETO">(92),
                        Field paidOn = itemDate<"DATA_PAGAMENTO_BOLETO">(100));

// Segment N: its tax block by the launch form, `reference` at 18-37 and the revenue
// code `revenue` at 111-116.
enum class TaxBlock { Darf, Gps, DarfSimples, Darj, Gare };
// Segment N up to the amount paid (1-110), `reference` at 18-37.
std::vector<Field> segmentNHead(Field reference);
std::optional<TaxBlock> taxBlock(const QString &modality);
std::vector<Field> segmentN(TaxBlock block, Field reference, Field revenue);
// Its contributor (111-132): `revenue` at 111-116, the contributor's kind and number.
std::vector<Field> segmentNContributor(Field revenue);
// The segment N tables of one file, one a tax block, named after `file`.
class TaxSegments {
public:
    TaxSegments(const QString &file, const Field &reference, const Field &revenue);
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
std::vector<Field> GeraSegmentoW(SegmentWForm form);

std::vector<Field> lotTrailer();
std::vector<Field> fileTrailer();
// The file trailer's counts of lots and records (1-29).
std::vector<Field> fileTrailerCounts();

} // namespace quira::remittance::cnab240::febraban
