#pragma once
// The field helpers every CNAB 240 record table is written with: columns of the item or
// of the account, constants, blanks, amounts in cents, dates, and the parts every detail
// record shares.

#include "src/remittance/cnab240/cnab240_record.h"
#include "src/remittance/cnab240/slip_bar_code.h"
#include "src/remittance/fields.h"
#include "src/remittance/record_field_kit.h"
#include "src/remittance/remittance_run.h"

namespace quira::remittance::cnab240::record_fields {

QUIRA_RECORD_FIELD_KIT(Cnab240Record);

// The amount paid (VALOR_BRUTO) and the document's value (paid - charges + deductions).
inline F amountPaid(int s, int w = 15)
{
    return cents(s, w, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO"));
}
inline F documentValue(int s, int w = 15)
{
    return cents(s, w, [](const R &r) { return r.document; }, QStringLiteral("valor do documento"));
}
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
        field_kit::noteRefusal(r, run_messages::dataNaoInformada(dateName(column), itemTitle(*r.item)));
}
// A date of the item, "DDMMYYYY", which the item must have. An item's check needs only
// its length.
inline F itemDate(int s, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return numInto(s, 8, [c](const R &r, QString &out) { appendDDMMYYYY(out, r.item->date(c)); }, c,
                   [c](const R &r) {
                       const QDate date = r.item->date(c);
                       requireDate(r, date, c);
                       return lengthDDMMYYYY(date);
                   });
}
// The item's due date, but never a day before the batch's payment date: a title paid
// late is paid on the payment date, not on a day gone by.
inline QDate dueOrPaymentDate(const R &r)
{
    const QDate due = r.item->date(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
    const QDate paid = r.payment ? r.payment->date(QStringLiteral("DATA_PAGAMENTO")) : QDate();
    return due.isValid() && paid.isValid() && due < paid ? paid : due;
}
inline F dueDateNotPast(int s)
{
    const QString c = QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO");
    return numInto(s, 8, [](const R &r, QString &out) { appendDDMMYYYY(out, dueOrPaymentDate(r)); }, c,
                   [c](const R &r) {
                       const QDate date = dueOrPaymentDate(r);
                       requireDate(r, r.item->date(c), c);
                       return lengthDDMMYYYY(date);
                   });
}
inline F paymentDate(int s)
{
    return numInto(s, 8,
                   [](const R &r, QString &out) { out.append(r.paymentDate); },
                   QStringLiteral("DATA_PAGAMENTO"), [](const R &r) { return int(r.paymentDate.size()); });
}

inline F bankCode()
{
    return numOf(1, 3, [](const R &r) { return r.bank; }, QStringLiteral("CODIGO_BANCO"));
}
// Fields whose value can never be longer than their width are marked `NeverLonger`
// (the same as `Cut`, which then changes nothing), so that an item's check passes over them.

// A lot's number or a record's sequence in it, in `w` digits: a longer one keeps its
// low-order digits, as a number that does not fit is cut. While an item is checked both
// count from 1, so the check has nothing to find in them and passes over them.
inline F count(int s, int w, int (*of)(const R &), const QString &name)
{
    return written(s, w, Fill::Zeros,
                   [of, w](const R &r, QString &out) {
                       appendNumber(out, of(r));
                       if (out.size() > w)
                           out.remove(0, out.size() - w);
                   },
                   name, NeverLonger);
}
inline F lotNumber()
{
    return count(4, 4, [](const R &r) { return r.lot->numero; }, QStringLiteral("NUMERO_LOTE"));
}
// Bank, lot and record type: positions 1-8 of lot headers, details and lot trailers.
inline std::vector<F> lotNumberAndType(const char *type)
{
    return {bankCode(), lotNumber(), c(8, 1, type)};
}
// Bank, lot, record type, sequence and segment: positions 1-14 of a detail.
inline std::vector<F> detailPrefix(const char *segment, F bank = bankCode())
{
    return {std::move(bank), lotNumber(), c(8, 1, "3"),
            count(9, 5, [](const R &r) { return r.sequence; }, QStringLiteral("sequencial do lote")),
            c(14, 1, segment)};
}

// "1" for a natural person ("F"), "2" for anything else.
inline F personKindAt(int s, const char *column)
{
    return written(s, 1, Fill::Zeros,
                   [column](const R &r, QString &out) {
                       r.item->textInto(columnName(column), out);
                       const bool natural = out == QLatin1String("F");
                       out.resize(0);
                       out.append(QLatin1Char(natural ? '1' : '2'));
                   },
                   QString::fromLatin1(column), NeverLonger);
}

// Notes, while the item is checked, a slip's stored code that fails its check digits.
inline void noteStoredSlipCodeFault(const R &r)
{
    if (!r.refusals)
        return;
    const QString fault = storedSlipCodeFault(*r.item);
    if (!fault.isEmpty())
        field_kit::noteRefusal(r, fault);
}
// The whole code the slip's modality holds (18-61), as it is stored.
inline F storedSlipCodeField()
{
    return numOf(18, 44,
                 [](const R &r) {
                     noteStoredSlipCodeFault(r);
                     return storedSlipCode(*r.item);
                 },
                 QStringLiteral("código de barras"));
}

// The vehicle's RENAVAM in nine digits: the last nine of its number, as a register of
// eleven keeps it with leading zeros. One whose digits without those zeros are more
// than nine is another vehicle cut short: the check tells it as not fitting.
inline F renavam(int s)
{
    return written(s, 9, Fill::Zeros,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("RENAVAM"), out);
                       out = foldText(std::move(out));
                       common::digitsAsNumberInPlace(out, 9);
                   },
                   QStringLiteral("RENAVAM"));
}

// The vehicle's plate, a text field: a Mercosul plate (ABC1D23) mixes letters and digits
// and the old form (ABC1234) leads with letters, so both keep every character, without
// the hyphen or blanks a register may hold. A longer text is no plate and is refused by
// name, not cut.
inline F vehiclePlate(int s)
{
    return alpha(s, 7, "PLACA", LettersDigits | Fold | Upper);
}

// The company's tax number: its kind as a number and its first 14 digits.
inline std::vector<F> companyInscription()
{
    return {numOf(18, 1,
                  [](const R &r) {
                      return QString::number(r.parameter->integer(QStringLiteral("TIPO_INSCRICAO_EMPRESA")));
                  },
                  QStringLiteral("TIPO_INSCRICAO_EMPRESA")),
            pnum(19, 14, "CNPJ_EMPRESA", Digits | Cut)};
}

} // namespace quira::remittance::cnab240::record_fields
