#pragma once
// What a tax without bar code states beside its total, as the title and its modality row
// carry it: the contributor's kind in the code table of the bank that reads it, and the
// total split into principal, other entities, monetary update, fine and interest.

#include "src/remittance/cnab240/record_fields.h"

namespace quira::remittance::cnab240::tax {

// A bank's codes for a contributor known by a CNPJ or by a CPF; the other kinds (NIT,
// CEI, NB, ...) have the same code in every table.
struct ContributorCodes {
    char cnpj;
    char cpf;
};
inline constexpr ContributorCodes kFebrabanCodes{'1', '2'};  // FEBRABAN's N003
inline constexpr ContributorCodes kCpfFirstCodes{'2', '1'};  // Santander's and Itaú's tables

// The stored kind of a CNPJ or a CPF depends on the page it was typed on (some pages
// store the CNPJ as 2): the number's length tells them apart, and only a number of
// another length is taken by the code as the page stored it.
inline QString contributorCode(const R &r, ContributorCodes bank, ContributorCodes stored)
{
    const QString code = SomenteNumeros(r.item->text(QStringLiteral("TIPO_CONTRIBUINTE")));
    const int kind = code.toInt();
    if (kind != 1 && kind != 2)
        return code;
    const qsizetype digits = SomenteNumeros(r.item->text(QStringLiteral("ID_CONTRIBUINTE"))).size();
    bool cnpj = kind == stored.cnpj - '0';
    if (digits == 14)
        cnpj = true;
    else if (digits == 11)
        cnpj = false;
    return QString(QLatin1Char(cnpj ? bank.cnpj : bank.cpf));
}

template <ContributorCodes bank, ContributorCodes stored>
Field contributorKind(int from, int to)
{
    return F::number(from, to, [](const R &r) { return contributorCode(r, bank, stored); }, "TIPO_CONTRIBUINTE",
                     Cut);
}

// The parts of the total (VALOR_BRUTO) a tax states beside it. The fine is the title's
// MULTA; the interest and charges ("juros / encargos") its arrears (VALOR_MORA) and
// expenses (DESPESAS); the GPS's other entities and monetary update are the modality
// row's. The principal is what is left, so the parts always add up to the total.
inline rtl::Currency fine(const R &r) { return r.item->money(QStringLiteral("MULTA")); }
inline rtl::Currency interest(const R &r)
{
    return r.item->money(QStringLiteral("VALOR_MORA")) + r.item->money(QStringLiteral("DESPESAS"));
}
inline rtl::Currency principal(const R &r) { return r.paid - fine(r) - interest(r); }
inline rtl::Currency others(const R &r) { return r.item->money(QStringLiteral("VALOR_OUTRAS_ENTIDADES")); }
// The GPS has one field for the monetary update, the fine and the interest (the form's
// "Atualização monetária, juros e multa"); its INSS part is the total less that and
// less the other entities.
inline rtl::Currency gpsUpdate(const R &r)
{
    return r.item->money(QStringLiteral("VALOR_ATUALIZACAO_MONETARIA")) + fine(r) + interest(r);
}
inline rtl::Currency gpsInss(const R &r) { return r.paid - others(r) - gpsUpdate(r); }

template <rtl::Currency (*of)(const R &)>
Field cents(int from, int to, const char *name)
{
    return F::cents<of>(from, to, name);
}

// The DARF's period of assessment ("Período de Apuração", DDMMAAAA): the tax pages take
// it in the exercise, captioned "Exercício (DDMMAAAA)" for a DARF. It is no date of the
// batch's: a DARF without it is refused by name.
inline QDate periodOf(const R &r)
{
    return QDate::fromString(r.item->text(QStringLiteral("EXERCICIO")).trimmed(), QStringLiteral("ddMMyyyy"));
}
inline QString semPeriodo(const QString &titulo)
{
    return QStringLiteral("O Período de Apuração do DARF do título %1 não foi informado no Exercício (DDMMAAAA)!")
        .arg(titulo);
}
inline Field period(int from)
{
    return F::number(from, from + 7,
                     [](const R &r, QString &out) {
                         const QDate period = periodOf(r);
                         if (r.refusals && !period.isValid())
                             noteRefusal(r, semPeriodo(itemTitle(*r.item)));
                         appendDDMMYYYY(out, period);
                     },
                     "EXERCICIO");
}
// The DARF Simples states its period too; one typed as a month (MMAAAA), as some pages
// caption it, is written as typed.
inline Field simplesPeriod(int from)
{
    return F::number(from, from + 7,
                     [](const R &r, QString &out) {
                         const QDate period = periodOf(r);
                         if (period.isValid())
                             appendDDMMYYYY(out, period);
                         else
                             out.append(SomenteNumeros(r.item->text(QStringLiteral("EXERCICIO"))).right(8));
                     },
                     "EXERCICIO");
}

} // namespace quira::remittance::cnab240::tax
