#pragma once
// The field helpers every CNAB 240 record table is written with: columns of the item or
// of the account, constants, blanks, amounts in cents, dates, and the parts every detail
// record shares.

#include "src/remittance/cnab240/cnab240_record.h"
#include "src/remittance/fields.h"

namespace quira::remittance::cnab240::record_fields {

using R = Cnab240Record;
using F = Field<Cnab240Record>;
using Src = std::function<QString(const R &)>;

inline Src item(const char *column)
{
    return [c = QString::fromLatin1(column)](const R &r) { return r.item->text(c); };
}
inline Src param(const char *column)
{
    return [c = QString::fromLatin1(column)](const R &r) { return r.parameter->text(c); };
}
inline F num(int s, int w, const char *column, unsigned t = None)
{
    return {s, w, Fill::Zeros, item(column), t, QString::fromLatin1(column)};
}
inline F alpha(int s, int w, const char *column, unsigned t = None)
{
    return {s, w, Fill::Blanks, item(column), t, QString::fromLatin1(column)};
}
inline F pnum(int s, int w, const char *column, unsigned t = None)
{
    return {s, w, Fill::Zeros, param(column), t, QString::fromLatin1(column)};
}
inline F palpha(int s, int w, const char *column, unsigned t = None)
{
    return {s, w, Fill::Blanks, param(column), t, QString::fromLatin1(column)};
}
inline F numOf(int s, int w, Src src, const QString &name, unsigned t = None)
{
    return {s, w, Fill::Zeros, std::move(src), t, name};
}
inline F alphaOf(int s, int w, Src src, const QString &name, unsigned t = None)
{
    return {s, w, Fill::Blanks, std::move(src), t, name};
}
// An amount times 100, rounded, zero-filled. While an item is checked, an amount below
// zero is noted: the bank reads these fields as unsigned numbers.
inline F cents(int s, int w, std::function<rtl::Currency(const R &)> amount, const QString &name)
{
    return {s, w, Fill::Zeros,
            [amount, name](const R &r) {
                const rtl::Currency value = amount(r);
                if (r.negatives && value < rtl::Currency() && !r.negatives->contains(name))
                    r.negatives->append(name);
                return centsText(value);
            },
            None, name};
}
// The amount paid (VALOR_BRUTO) and the document's value (paid - charges + deductions).
inline F amountPaid(int s, int w = 15)
{
    return cents(s, w, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO"));
}
inline F documentValue(int s, int w = 15)
{
    return cents(s, w, [](const R &r) { return r.document; }, QStringLiteral("valor do documento"));
}
inline F itemCents(int s, int w, const char *column)
{
    return cents(s, w, [c = QString::fromLatin1(column)](const R &r) { return r.item->money(c); },
                 QString::fromLatin1(column));
}
// A date "DDMMYYYY"; zeros when missing.
inline F itemDate(int s, const char *column)
{
    return {s, 8, Fill::Zeros,
            [c = QString::fromLatin1(column)](const R &r) { return dateDDMMYYYY(r.item->date(c)); },
            None, QString::fromLatin1(column)};
}
inline F paymentDate(int s)
{
    return {s, 8, Fill::Zeros,
            [](const R &r) {
                return dateDDMMYYYY(r.payment->date(QStringLiteral("DATA_PAGAMENTO")));
            },
            None, QStringLiteral("DATA_PAGAMENTO")};
}
inline F c(int s, int w, const char *text) { return lit<R>(s, w, QString::fromLatin1(text)); }
inline F b(int s, int w) { return blanks<R>(s, w); }
inline F z(int s, int w) { return zeros<R>(s, w); }

inline F bankCode()
{
    return numOf(1, 3, [](const R &r) { return r.bank; }, QStringLiteral("CODIGO_BANCO"));
}
inline F lotNumber()
{
    return numOf(4, 4, [](const R &r) { return QString::number(r.lot->numero); },
                 QStringLiteral("NUMERO_LOTE"));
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
            numOf(9, 5, [](const R &r) { return QString::number(r.sequence); },
                  QStringLiteral("sequencial do lote")),
            c(14, 1, segment)};
}

inline QString personKind(const R &r, const char *column)
{
    return r.item->text(columnName(column)) == QLatin1String("F") ? QStringLiteral("1")
                                                                            : QStringLiteral("2");
}
inline F personKindAt(int s, const char *column)
{
    return numOf(s, 1, [column](const R &r) { return personKind(r, column); }, QString::fromLatin1(column));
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
