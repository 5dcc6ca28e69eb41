#pragma once
// Field helpers of the Itaú record tables (internal to the Itaú writer).

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/fields.h"

namespace quira::remittance::cnab240::itau_fields {

using R = ItauRecord;
using F = Field<ItauRecord>;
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
// An amount times 100, rounded, zero-filled.
inline F cents(int s, int w, std::function<rtl::Currency(const R &)> amount, const QString &name)
{
    return {s, w, Fill::Zeros, [amount](const R &r) { return centsText(amount(r)); }, None, name};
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

// Bank, lot, record type, sequence and segment: positions 1-14 of a detail.
inline std::vector<F> detailPrefix(const char *segment)
{
    return {c(1, 3, "341"),
            numOf(4, 4, [](const R &r) { return QString::number(r.lot->numero); },
                  QStringLiteral("NUMERO_LOTE")),
            c(8, 1, "3"),
            numOf(9, 5, [](const R &r) { return QString::number(r.sequence); },
                  QStringLiteral("sequencial do lote")),
            c(14, 1, segment)};
}

// Payee address: positions 33-127 of every segment B.
inline std::vector<F> payeeAddress()
{
    return {alpha(33, 30, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
            b(63, 5),
            b(68, 15),
            alpha(83, 15, "BAIRRO_FORNECEDOR", Fold | Cut | Upper),
            alpha(98, 20, "CIDADE_FORNECEDOR", Fold | Cut | Upper),
            numOf(118, 8, [](const R &r) { return CEPNumerico(r.item->text(QStringLiteral("CEP_FORNECEDOR"))); },
                  QStringLiteral("CEP_FORNECEDOR"), Cut),
            alpha(126, 2, "UF_FORNECEDOR", Upper)};
}

inline QString personKind(const R &r, const char *column)
{
    return r.item->text(QString::fromLatin1(column)) == QLatin1String("F") ? QStringLiteral("1")
                                                                            : QStringLiteral("2");
}

} // namespace quira::remittance::cnab240::itau_fields
