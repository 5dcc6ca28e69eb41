#pragma once
// The fields every CNAB 240 record table is written with beside the kit's (columns of
// the item or of the account, constants, blanks, amounts in cents): dates, counts, and
// the parts every detail record shares.

#include "src/remittance/cnab240/cnab240_record.h"
#include "src/remittance/cnab240/slip_bar_code.h"
#include "src/remittance/fields.h"
#include "src/remittance/pix_payment.h"
#include "src/remittance/remittance_run.h"
#include "src/remittance/row_fields.h"

#include <algorithm>

namespace quira::remittance::cnab240 {

using R = Cnab240Record;
using Field = records::Field<R>;
using F = RowFields<R>;
using records::join;

// The amounts the records state, by name, for F::cents.
inline rtl::Currency paidAmount(const R &r) { return r.paid; }
inline rtl::Currency documentAmount(const R &r) { return r.document; }
inline rtl::Currency chargesAmount(const R &r) { return r.adjustment.charges(); }
inline rtl::Currency deductionsAmount(const R &r) { return r.adjustment.deductions(); }
inline rtl::Currency lotAmountOf(const R &r) { return r.lotAmount; }
inline rtl::Currency lotPrincipalOf(const R &r) { return r.lotPrincipal; }
inline rtl::Currency lotChargesOf(const R &r) { return r.lotCharges; }

// The amount paid (VALOR_BRUTO) and the document's value (paid - charges + deductions).
inline Field amountPaid(int from, int to)
{
    return F::cents<paidAmount>(from, to, "VALOR_BRUTO");
}
inline Field amountPaid(int from) { return amountPaid(from, from + 14); }
inline Field documentValue(int from, int to)
{
    return F::cents<documentAmount>(from, to, "valor do documento");
}
inline Field documentValue(int from) { return documentValue(from, from + 14); }

// How the log names the item's date a record states, as the user knows it.
inline QString dateName(const QString &column)
{
    static const std::pair<const char *, const char *> names[] = {
        {"DATA_VENCIMENTO_BOLETO", "data de vencimento do boleto"},
        {"DATA_PAGAMENTO_BOLETO", "data de pagamento do boleto"},
        {"DATA_PAGAMENTO_SEM_FORMATO", "data de pagamento"},
    };
    for (const auto &[c, name] : names)
        if (column == QLatin1String(c))
            return QString::fromUtf8(name);
    return QStringLiteral("data de vencimento");
}
// Notes, while the item is checked, a date its record must state and it lacks: the bank
// refuses a date of zeros.
inline void requireDate(const R &r, const QDate &date, const QString &column)
{
    if (r.refusals && !date.isValid())
        noteRefusal(r, run_messages::dataNaoInformada(dateName(column), itemTitle(*r.item)));
}
// A date of the item, "DDMMYYYY" at `from`, which the item must have.
template <Name column>
void itemDateInto(const R &r, QString &out)
{
    const QDate date = r.item->date(columnOf<column>());
    requireDate(r, date, columnOf<column>());
    appendDDMMYYYY(out, date);
}
// A date the item has, of a four-digit year, fits its eight places: a check need not
// write it. One missing is written, to be noted.
template <Name column>
bool itemDateFits(const R &r, int width)
{
    const QDate date = r.item->date(columnOf<column>());
    return date.isValid() && lengthDDMMYYYY(date) <= width;
}
template <Name column>
Field itemDate(int from)
{
    return F::number(from, from + 7, {&itemDateInto<column>, &itemDateFits<column>}, column.chars);
}
// The item's due date, but never a day before the batch's payment date: a title paid
// late is paid on the payment date, not on a day gone by.
inline QDate dueOrPaymentDate(const R &r)
{
    const QDate due = r.item->date(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
    const QDate paid = r.payment ? r.payment->date(QStringLiteral("DATA_PAGAMENTO")) : QDate();
    return due.isValid() && paid.isValid() && due < paid ? paid : due;
}
inline Field dueDateNotPast(int from)
{
    return F::number(from, from + 7,
                     [](const R &r, QString &out) {
                         const QString column = QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO");
                         requireDate(r, r.item->date(column), column);
                         appendDDMMYYYY(out, dueOrPaymentDate(r));
                     },
                     "DATA_VENCIMENTO_SEM_FORMATO");
}
inline Field paymentDate(int from)
{
    return F::number(from, from + 7,
                     {[](const R &r, QString &out) { out.append(r.paymentDate); },
                      [](const R &r, int width) { return r.paymentDate.size() <= width; }},
                     "DATA_PAGAMENTO");
}

inline Field bankCode()
{
    return F::number(1, 3, [](const R &r) { return r.bank; }, "CODIGO_BANCO");
}
// Fields whose value can never be longer than their width are marked `NeverLonger`
// (the same as `Cut`, which then changes nothing), so that an item's check passes over them.

// A lot's number or a record's sequence in it: a longer one keeps its low-order digits,
// as a number that does not fit is cut.
template <int (*of)(const R &)>
void countInto(const R &r, QString &out)
{
    appendNumber(out, of(r));
}
// A count is cut silently and is all digits: a check has nothing to find in it.
inline bool countFits(const R &, int) { return true; }
template <int (*of)(const R &)>
Field count(int from, int to, const char *name)
{
    Field f = F::number(from, to, {&countInto<of>, &countFits}, name);
    f.shape.overflow = records::Overflow::Cut;
    return f;
}
inline int lotNumberOf(const R &r) { return r.lot->numero; }
inline int sequenceOf(const R &r) { return r.sequence; }
inline Field lotNumber()
{
    return count<lotNumberOf>(4, 7, "NUMERO_LOTE");
}
// Bank, lot and record type: positions 1-8 of lot headers, details and lot trailers.
inline std::vector<Field> lotNumberAndType(const char *type)
{
    return {bankCode(), lotNumber(), F::constant(8, 8, type)};
}
// Bank, lot, record type, sequence and segment: positions 1-14 of a detail.
inline std::vector<Field> detailPrefix(const char *segment, Field bank = bankCode())
{
    return {std::move(bank), lotNumber(), F::constant(8, 8, "3"), count<sequenceOf>(9, 13, "sequencial do lote"),
            F::constant(14, 14, segment)};
}

// "1" for a natural person ("F"), "2" for anything else.
template <Name column>
void personKindInto(const R &r, QString &out)
{
    r.item->textInto(columnOf<column>(), out);
    const bool natural = out == QLatin1String("F");
    out.resize(0);
    out.append(QLatin1Char(natural ? '1' : '2'));
}
template <Name column>
Field personKindAt(int at)
{
    return F::number(at, at, &personKindInto<column>, column.chars, NeverLonger);
}
// The same beside the party's number, but "0" for a party the row names by no number
// (its zeros are no one's, and a kind must match its number: FEBRABAN G005 and G006).
template <Name kind, Name number>
void namedPersonKindInto(const R &r, QString &out)
{
    r.item->textInto(columnOf<number>(), out);
    const bool named = std::any_of(out.begin(), out.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    out.resize(0);
    if (named)
        personKindInto<kind>(r, out);
    else
        out.append(QLatin1Char('0'));
}
template <Name kind, Name number>
Field namedPersonKindAt(int at)
{
    return F::number(at, at, &namedPersonKindInto<kind, number>, kind.chars, NeverLonger);
}

// Notes, while the item is checked, what keeps the bank from paying a slip by the code
// its 18-61 carries: a stored code whose check digits fail, or a code that is none (not
// 44 digits), so that no J goes out with it.
inline void noteSlipCodeFaults(const R &r, const QString &code)
{
    if (!r.refusals)
        return;
    QString fault = storedSlipCodeFault(*r.item);
    if (fault.isEmpty())
        fault = unwritableSlipCode(*r.item, code);
    if (!fault.isEmpty())
        noteRefusal(r, fault);
}
// The whole code the slip's modality holds (18-61), as it is stored.
inline Field storedSlipCodeField()
{
    return F::number(18, 61,
                     [](const R &r) {
                         QString code = storedSlipCode(*r.item);
                         noteSlipCodeFaults(r, code);
                         return code;
                     },
                     "código de barras");
}

// The vehicle's RENAVAM in nine digits: the last nine of its number, as a register of
// eleven keeps it with leading zeros. One whose digits without those zeros are more
// than nine is another vehicle cut short: the check tells it as not fitting.
inline Field renavam(int from)
{
    return F::number(from, from + 8,
                     [](const R &r, QString &out) {
                         r.item->textInto(QStringLiteral("RENAVAM"), out);
                         out = foldText(std::move(out));
                         common::digitsAsNumberInPlace(out, 9);
                     },
                     "RENAVAM");
}

// The vehicle's plate, a text field: a Mercosul plate (ABC1D23) mixes letters and digits
// and the old form (ABC1234) leads with letters, so both keep every character, without
// the hyphen or blanks a register may hold. A longer text is no plate and is refused by
// name, not cut.
inline Field vehiclePlate(int from)
{
    return F::itemText<"PLACA">(from, from + 6, LettersDigits | Fold | Upper);
}

// The payer and the payee of a segment J-52 (18-131): "52", each party's kind, tax
// number and name; with `unnamedKind`, a party named by no number is of kind "0".
inline std::vector<Field> segmentJ52Parties(bool unnamedKind = false)
{
    return {F::constant(18, 19, "52"),
            unnamedKind ? namedPersonKindAt<"TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR">(20)
                        : personKindAt<"TIPO_PESSOA_PAGADOR">(20),
            F::itemNumber<"CNPJ_CPF_PAGADOR">(21, 35, Digits | Cut),
            F::itemText<"RAZAO_SOCIAL_PAGADOR">(36, 75, Fold | Cut | Upper),
            unnamedKind ? namedPersonKindAt<"TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO">(76)
                        : personKindAt<"TIPO_PESSOA_FAVORECIDO">(76),
            F::itemNumber<"CNPJ_FAVORECIDO">(77, 91, Digits | Cut),
            F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(92, 131, Fold | Cut | Upper)};
}

// What the bank reads of a Pix QR code in its J-52 (from 132): the location of a dynamic
// code or the key of a static one up to `keyTo`, and its TXID after it to 240; not the
// code's whole text.
inline std::vector<Field> pixQrCodeFields(int keyTo)
{
    return {F::text(132, keyTo,
                    [](const R &r, QString &out) {
                        out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).locationOrKey);
                    },
                    "URL ou chave do Pix QR-CODE"),
            F::text(keyTo + 1, 240,
                    [](const R &r, QString &out) {
                        out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).txid);
                    },
                    "TXID do Pix QR-CODE")};
}

// A slip's bar code (18-61) from the parts its modality row holds: bank, currency "9",
// check digit, due factor, value and free field.
inline std::vector<Field> slipBarCodeParts()
{
    return {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(18, 20),
            // The currency, where the code the parts make is judged whole.
            F::number(21, 21,
                      [](const R &r) {
                          noteSlipCodeFaults(r, slipBarCodeFromParts(*r.item));
                          return QStringLiteral("9");
                      },
                      "código de barras"),
            F::itemNumber<"DIGITO_CODIGO_BARRA">(22, 22, Cut),
            F::itemNumber<"FATOR_VENCIMENTO">(23, 26),
            F::itemCents<"VALOR_DOCUMENTO">(27, 36),
            F::itemText<"CAMPO_LIVRE">(37, 61, Fold | Upper)};
}

// The company's tax number: its kind as a number and its first 14 digits.
inline std::vector<Field> companyInscription()
{
    return {F::number(18, 18,
                      [](const R &r) {
                          return QString::number(r.parameter->integer(QStringLiteral("TIPO_INSCRICAO_EMPRESA")));
                      },
                      "TIPO_INSCRICAO_EMPRESA"),
            F::accountNumber<"CNPJ_EMPRESA">(19, 32, Digits | Cut)};
}

} // namespace quira::remittance::cnab240
