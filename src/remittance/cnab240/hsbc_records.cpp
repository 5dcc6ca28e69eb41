// The records of HSBC's CNAB 240 file. Amounts are in cents from the "0.00" form of the
// value; the company's and the payees' accounts in HSBC's form, the account taking all
// but the last character of a two-character digit.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/hsbc_writer.h"

namespace quira::remittance::cnab240::hsbc {

using namespace febraban;

namespace {

// Used twice below: for the purpose "01" in the lot header and for the total of charges in the lot
// trailer.
bool slipLot(const R &r) { return hsbcSlip(r.modality()); }

// Reads the column into the caller's buffer and reduces it there, so whatever punctuation was
// typed does not reach the record.
template <Name column>
void taxNumberInto(const R &r, QString &out)
{
    r.item->textInto(columnOf<column>(), out);
    common::digitsAsNumberInPlace(out, 14);
}
template <Name column>
Field taxNumber(int s)
{
    // The field takes fourteen places from its start: 19 gives 19-32 in segment B, and 40 gives
    // 40-53 in segment D.
    return F::number(s, s + 13, &taxNumberInto<column>, column.chars);
}

Field name(int s) { return F::accountText<"RAZAO_SOCIAL_EMPRESA">(s, s + 29, Cut | Upper | Fold); }

// The company: its kind, tax number, identification at the bank, agency and account
// (18-70).
std::vector<Field> companyAccount()
{
    // The account's digit at 71 is left to the callers, because the file header and the lot header
    // write it with different modes.
    return {F::constant(18, 18, "2"),
            F::number(19, 32,
                      [](const R &r) { return CNPJNumerico(r.parameter->text(QStringLiteral("CNPJ_EMPRESA"))); },
                      "CNPJ_EMPRESA"),
            F::accountNumber<"IDENTIFICACAO_EMPRESA">(33, 38),
            F::blanks(39, 52),
            F::accountNumber<"CODIGO_AGENCIA">(53, 57),
            F::blanks(58, 58),
            F::accountNumber<"NUMERO_CONTA_HSBC">(59, 70)};
}

// The payee's agency and account (24-43); payment orders, salary cheques and GPS name
// no account of the payee.
QString modality(const R &r) { return r.item->text(QStringLiteral("MODALIDADE_PAGAMENTO")); }

// Hides febraban::payeeAccount(), as companyAccount() and segmentJTail() here hide their shared
// namesakes: names of this namespace are found before those the using-directive brings in.
// Removing this function would make segment A take the shared layout instead, without an error at
// the call.
std::vector<Field> payeeAccount()
{
    // Agency and account are blanked out separately. Form 05 has a zero agency but keeps its
    // account, 02 keeps its agency but has a zero account, 34 has zeros in both, and 07 has a zero
    // agency with an account of ones.
    return {F::number(24, 28,
                      [](const R &r, QString &out) {
                          if (isOneOf(modality(r), {"05", "07", "34"}))
                              out.append(QLatin1StringView("00000"));
                          else
                              r.item->textInto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), out);
                      },
                      "CODIGO_AGENCIA_FORNECEDOR"),
            F::blanks(29, 29),
            F::number(30, 41,
                      [](const R &r, QString &out) {
                          const QString m = modality(r);
                          if (isOneOf(m, {"02", "34"}))
                              out.append(QLatin1StringView("000000000000"));
                          else if (m == QLatin1String("07"))
                              out.append(QLatin1StringView("111111111111"));
                          else
                              r.item->textInto(QStringLiteral("CONTA_CORRENTE_HSBC"), out);
                      },
                      "CONTA_CORRENTE_HSBC"),
            F::text(42, 42,
                    [](const R &r, QString &out) {
                        const QString m = modality(r);
                        // These cases must match those of the account above, so that a filler
                        // account gets the filler digit that belongs to it: 0 with zeros, 1 with
                        // ones.
                        if (isOneOf(m, {"02", "34"})) {
                            out.append(QLatin1Char('0'));
                        } else if (m == QLatin1String("07")) {
                            out.append(QLatin1Char('1'));
                        } else {
                            r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE_HSBC"), out);
                            // Trimming has to come before the cut. A digit held as " 7" gives "7";
                            // cut first, it would leave only the blank.
                            out = std::move(out).trimmed();
                            out.truncate(1);
                        }
                    },
                    "DIGITO_CONTA_CORRENTE_HSBC", NeverLonger),
            F::blanks(43, 43)};
}

Field charges(int s, int w)
{
    // Takes a width rather than an end position: charges(94, 15) fills 94-108.
    return F::cents<chargesAmount>(s, s + w - 1, "acréscimos");
}

// The slip states a discount or charges, never both: what the one exceeds the other by,
// so that the nominal value less the discount plus the charges is the amount paid.
rtl::Currency statedDeductions(const R &r)
{
    // With discounts of 10.00 and charges of 4.00 this gives 6.00 and statedCharges() gives zero,
    // so a nominal 100.00 leads to 94.00 either way. When the two are equal, both fields state
    // zero.
    const rtl::Currency net = r.adjustment.deductions() - r.adjustment.charges();
    return net > rtl::Currency() ? net : rtl::Currency();
}

// Segment J from the payee's name on (62-240).
std::vector<Field> segmentJTail()
{
    // Amounts here take 13 places, each after two blanks (102-114 after 100-101, 117-129 after
    // 115-116, and so on). An amount that needs more room would have to take those blanks, or
    // every later position shifts.
    return {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(62, 91, Cut | Upper | Fold),
            itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
            F::blanks(100, 101),
            documentValue(102, 114),
            F::blanks(115, 116),
            F::cents<statedDeductions>(117, 129, "descontos"),
            F::blanks(130, 131),
            F::cents<statedCharges>(132, 144, "acréscimos"),
            paymentDate(145),
            F::blanks(153, 154),
            amountPaid(155, 167),
            F::blanks(168, 169),
            F::zeros(170, 182),
            F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(183, 202, Cut | Upper | Fold),
            F::blanks(203, 224),
            F::constant(225, 225, "N"),
            F::blanks(226, 240)};
}

} // namespace

// The mirror of statedDeductions(): charges of 4.00 against discounts of 1.50 give 2.50, and zero
// comes out when the discounts are equal or larger. The two subtractions must stay opposite, or a
// slip could state both a discount and charges.
rtl::Currency statedCharges(const R &r)
{
    const rtl::Currency net = r.adjustment.charges() - r.adjustment.deductions();
    return net > rtl::Currency() ? net : rtl::Currency();
}

const Cnab240Table &fileHeader()
{
    // Built from its own pieces because the company's block differs from the shared one.
    // companyAccount() ends at 70 and fileGeneration() covers 143-163, so the fields between them
    // must fill exactly 71-142.
    static const Cnab240Table t("HSBC header de arquivo", 240,
        join<R>({{bankCode(), F::constant(4, 7, "0000"), F::constant(8, 8, "0"), F::blanks(9, 17)},
                 companyAccount(),
                 {F::accountText<"DIGITO_CONTA_HSBC">(71, 71, Upper),
                  F::blanks(72, 72),
                  name(73),
                  F::accountText<"BANCO">(103, 132, Cut | Upper | Fold),
                  F::blanks(133, 142)},
                 fileGeneration(),
                 {F::constant(164, 166, "020"),
                  F::constant(167, 171, "01600"),
                  F::constant(172, 174, "CPG"),
                  F::constant(175, 177, "Y2K"),
                  F::blanks(178, 240)}}));
    return t;
}

const Cnab240Table &lotHeader()
{
    // Slip lots state the purpose "01" whatever the lot holds; other lots state the lot's
    // finalidade. Here companyAccount() starts at 18, so the fields before it have to end at 17.
    static const Cnab240Table t("HSBC header de lote", 240,
        join<R>({lotNumberAndType("1"),
                 {F::constant(9, 9, "C"),
                  F::number(10, 11,
                            [](const R &r) { return slipLot(r) ? QStringLiteral("01") : r.lot->finalidade; },
                            "FINALIDADE_DOC"),
                  lotModality(),
                  F::constant(14, 16, "020"),
                  F::blanks(17, 17)},
                 companyAccount(),
                 {F::accountText<"DIGITO_CONTA_HSBC">(71, 71, Cut | Upper),
                  F::blanks(72, 72),
                  name(73),
                  F::blanks(103, 142),
                  F::accountText<"ENDERECO">(143, 172, Cut | Upper | Fold),
                  F::blanks(173, 192),
                  F::accountText<"CIDADE">(193, 212, Cut | Upper | Fold),
                  F::accountNumber<"CEP">(213, 217),
                  F::accountNumber<"COMPLEMENTO_CEP">(218, 220),
                  F::accountText<"UF">(221, 222, Cut | Upper | Fold),
                  F::constant(223, 223, "N"),
                  F::blanks(224, 240)}}));
    return t;
}

const Cnab240Table &segmentA()
{
    // The currency "R$" is two characters in three places, which leaves 104 blank. The amount paid
    // takes 13 places from 122, as in segment J, and the payee's bank at 21-23 is written here
    // because payeeAccount() starts only at 24.
    static const Cnab240Table t("HSBC segmento A", 240,
        join<R>({detailPrefix("A"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::itemText<"CODIGO_COMPENSACAO">(18, 20, Cut | Upper | Fold),
                  F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23)},
                 payeeAccount(),
                 {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold),
                  F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(74, 89, Trim),
                  F::blanks(90, 93),
                  dueDateNotPast(94),
                  F::text(102, 104, [](const R &) { return QStringLiteral("R$"); }, "moeda"),
                  F::blanks(105, 121),
                  amountPaid(122, 134),
                  F::constant(135, 135, "N"),
                  F::blanks(136, 229),
                  F::constant(230, 230, "0"),
                  F::blanks(231, 240)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    // The postal code and its complement are one field of eight places (118-125), so the state
    // follows directly at 126.
    static const Cnab240Table t("HSBC segmento B", 240,
        join<R>({detailPrefix("B"),
                 {F::blanks(15, 17),
                  personKindAt<"TIPO_PESSOA_FAVORECIDO">(18),
                  taxNumber<"CNPJ_FAVORECIDO">(19),
                  F::itemText<"ENDERECO_FORNECEDOR">(33, 62, Fold | Cut | Upper),
                  F::blanks(63, 82),
                  F::itemText<"BAIRRO_FORNECEDOR">(83, 97, Fold | Cut | Upper),
                  F::itemText<"CIDADE_FORNECEDOR">(98, 117, Fold | Cut | Upper),
                  // The digits of the postal code, however it was typed.
                  payeePostalCode(118, records::Kind::Alphanumeric),
                  F::itemText<"UF_FORNECEDOR">(126, 127, Upper),
                  F::blanks(128, 240)}}));
    return t;
}

const Cnab240Table &segmentD()
{
    // The competence drops the day from the due date: "15032024" gives "032024". The INSS value is
    // the amount paid less the charges, which have their own field at 94-108; with 110.00 paid and
    // 10.00 of charges, 64-78 states 100.00, so the charges are not counted twice.
    static const Cnab240Table t("HSBC segmento D", 240,
        join<R>({detailPrefix("D"),
                 {F::blanks(15, 39),
                  taxNumber<"CNPJ_FAVORECIDO">(40),
                  F::itemNumber<"CODIGO_PARAMETRO_PAG_INSS">(54, 57),
                  // The month and year of competence, from the due date "DDMMYYYY".
                  F::number(58, 63,
                            [](const R &r) { return r.item->text(QStringLiteral("DATA_VENCIMENTO")).mid(2, 6); },
                            "DATA_VENCIMENTO"),
                  F::amount(64, 78,
                            [](const R &r, QString &out) { appendCents(out, r.paid - r.adjustment.charges()); },
                            "valor do INSS"),
                  F::constant(79, 93, "000000000000000"),
                  charges(94, 15),
                  F::blanks(109, 240)}}));
    return t;
}

// Needs the record's data because the layout depends on the item, unlike the other tables here.
// Both tables are built on the first call and differ only in the bar code fields, so a change to
// the prefix or the constants has to be made in both.
const Cnab240Table &segmentJ(const R &r)
{
    static const Cnab240Table parts("HSBC segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"), F::constant(16, 17, "00")},
                 slipBarCodeParts(),
                 segmentJTail()}));
    static const Cnab240Table stored("HSBC segmento J (código do boleto)", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"), F::constant(16, 17, "00"), storedSlipCodeField()},
                 segmentJTail()}));
    // A code stored with the slip takes precedence; only without one is the bar code written from
    // its parts.
    return storedSlipCode(*r.item).isEmpty() ? parts : stored;
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t("HSBC trailer de lote", 240,
        join<R>({lotNumberAndType("5"),
                 {F::blanks(9, 17),
                  F::number(18, 23,
                            [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                            "registros do lote"),
                  F::blanks(24, 26),
                  F::cents<lotAmountOf>(27, 41, "total do lote"),
                  F::blanks(42, 42),
                  // The charges the lot's slips state; other lots leave it blank.
                  F::text(43, 57,
                          [](const R &r, QString &out) {
                              // The field is text so that an empty value can stay blank in lots
                              // other than slips; a number field would not tell "no charges
                              // stated" from zero.
                              if (!slipLot(r))
                                  return;
                              appendCents(out, r.lotCharges);
                              // Being text, the field gets no zeros of its own: charges of 12.50
                              // are appended as "1250" and completed here to "000000000001250".
                              zeroFillInPlace(out, 15);
                          },
                          "total de acréscimos"),
                  F::blanks(58, 240)}}));
    return t;
}

const Cnab240Table &fileTrailer()
{
    // Shares only the counts of lots and records with the other files; everything from 30 on is
    // blank.
    static const Cnab240Table t("HSBC trailer de arquivo", 240,
                                join<R>({fileTrailerCounts(), {F::blanks(30, 240)}}));
    return t;
}

} // namespace quira::remittance::cnab240::hsbc
