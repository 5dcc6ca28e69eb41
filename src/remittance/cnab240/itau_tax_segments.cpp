// Taxes without bar code in the Itaú file: segment N in its five bodies and the
// segment B that follows it.

#include "src/remittance/cnab240/itau_fields.h"

#include <stdexcept>

namespace quira::remittance::cnab240::itau {

using namespace itau_fields;

namespace {

F paidCents(int s) { return cents(s, 14, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO")); }
F chargesCents(int s) { return cents(s, 14, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos")); }
F principalCents(int s)
{
    return cents(s, 14, [](const R &r) { return taxAmounts(r).principal; }, QStringLiteral("valor principal"));
}
F taxChargesCents(int s)
{
    return cents(s, 14, [](const R &r) { return taxAmounts(r).charges; }, QStringLiteral("acréscimos"));
}
F othersCents(int s)
{
    return cents(s, 14, [](const R &r) { return taxAmounts(r).others; }, QStringLiteral("outras entidades"));
}
F taxpayerName() { return alpha(166, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold); }
F taxpayerKind() { return num(24, 1, "TIPO_CONTRIBUINTE", Cut); }
// The GARE's taxpayer: "1" for a CNPJ, which the tax pages store as 2 (the GARE's 2 is
// a CEI).
F gareTaxpayerKind()
{
    return written(24, 1, Fill::Zeros,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("TIPO_CONTRIBUINTE"), out);
                       out.truncate(1);
                       if (out == QLatin1String("2"))
                           out = QStringLiteral("1");
                   },
                   QStringLiteral("TIPO_CONTRIBUINTE"), NeverLonger);
}
F taxpayerId() { return num(25, 14, "ID_CONTRIBUINTE", Digits | Cut); }

std::vector<F> nPrefix() { return join<R>({detailPrefix("N"), {c(15, 3, "000")}}); }

// Tax code, revenue code and taxpayer (positions 18-38) of DARF, DARF Simples and GARE.
std::vector<F> revenueAndTaxpayer(const char *tax, F kind = taxpayerKind())
{
    return {c(18, 2, tax), alpha(20, 4, "CODIGO_RECEITA_TRIBUTO", Cut), std::move(kind), taxpayerId()};
}

// The total paid, then the due date and the payment date right after it.
std::vector<F> totalDueAndPayment(int s)
{
    return {paidCents(s), itemDate(s + 14, "DATA_VENCIMENTO_SEM_FORMATO"), paymentDate(s + 22)};
}
std::vector<F> nTail()
{
    return {alpha(196, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim), b(216, 15), b(231, 10)};
}

const ItauTable &gps()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (GPS)"), 240,
        join<R>({nPrefix(),
                 {c(18, 2, "01"),
                  num(20, 4, "CODIGO_PARAMETRO_PAG_INSS", Cut),
                  num(24, 6, "EXERCICIO", Cut),
                  num(30, 14, "ID_CONTRIBUINTE", Digits | Cut),
                  principalCents(44),
                  othersCents(58),
                  // Monetary update, fine and interest.
                  taxChargesCents(72),
                  paidCents(86),
                  paymentDate(100),
                  b(108, 8),
                  b(116, 50),
                  taxpayerName()},
                 nTail()}));
    return t;
}

const ItauTable &darf()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (DARF)"), 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("02"),
                 {num(39, 8, "EXERCICIO", Cut),
                  num(47, 17, "NUMERO_REFERENCIA_TRIBUTO", Cut),
                  principalCents(64),
                  c(78, 14, "00000000000000"),
                  taxChargesCents(92)},
                 totalDueAndPayment(106),
                 {b(136, 30), taxpayerName()},
                 nTail()}));
    return t;
}

const ItauTable &darfSimples()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (DARF Simples)"), 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("03"),
                 {num(39, 8, "EXERCICIO", Cut),
                  itemCents(47, 9, "VALOR_RECEITA_BRUTA_ACUMULADA"),
                  numOf(56, 4, darfSimplesPercent, QStringLiteral("percentual sobre a receita bruta")),
                  b(60, 4),
                  principalCents(64),
                  itemCents(78, 14, "MULTA"),
                  itemCents(92, 14, "VALOR_MORA")},
                 totalDueAndPayment(106),
                 {b(136, 30), taxpayerName()},
                 nTail()}));
    return t;
}

const ItauTable &gare()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (GARE-SP ICMS)"), 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("05", gareTaxpayerKind()),
                 {num(39, 12, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
                  num(51, 13, "CODIGO_DIVIDA_ATIVA", Digits | Fold | Cut),
                  num(64, 6, "EXERCICIO", Cut),
                  num(70, 13, "NUMERO_PARCELA_NOTIFICACAO", Digits | Fold | Cut),
                  principalCents(83),
                  itemCents(97, 14, "VALOR_MORA"),
                  itemCents(111, 14, "MULTA")},
                 totalDueAndPayment(125),
                 {b(155, 11), taxpayerName()},
                 nTail()}));
    return t;
}

const ItauTable &ipvaDpvat()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (IPVA/DPVAT)"), 240,
        join<R>({nPrefix(),
                 {numOf(18, 2, [](const R &r) { return r.modality() == QLatin1String("25") ? QStringLiteral("07") : QStringLiteral("08"); },
                        QStringLiteral("tributo")),
                  b(20, 4),
                  taxpayerKind(),
                  taxpayerId(),
                  num(39, 4, "EXERCICIO", Cut),
                  renavam(43),
                  alpha(52, 2, "UNIDADE_FEDERATIVA", Cut | Upper),
                  num(54, 5, "CODIGO_MUNICIPIO", Digits | Fold | Cut),
                  // The bank reads the plate as text: its letters stay.
                  alpha(59, 7, "PLACA", LettersDigits | Fold | Upper | Cut),
                  alpha(66, 1, "NUMERO_PARCELA_NOTIFICACAO", Cut),
                  // The tax, its discount and what is paid: the one less the other.
                  principalCents(67),
                  othersCents(81)},
                 totalDueAndPayment(95),
                 {b(125, 41), taxpayerName()},
                 nTail()}));
    return t;
}

std::vector<F> taxBHead() { return join<R>({detailPrefix("B"), {b(15, 18)}, payeeAddress()}); }

} // namespace

QString darfSimplesPercent(const R &r)
{
    const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
    if (revenue.isZero())
        throw std::domain_error("receita bruta acumulada zero");
    return revenuePercent(taxAmounts(r).principal, revenue, 4);
}

TaxAmounts taxAmounts(const R &r)
{
    const QString m = r.modality();
    TaxAmounts a;
    if (m == QLatin1String("17")) {
        a.others = r.item->money(QStringLiteral("VALOR_OUTRAS_ENTIDADES"));
        a.charges = r.adjustment.charges();
    } else if (m == QLatin1String("16")) {
        a.charges = r.adjustment.charges();
    } else if (m == QLatin1String("18") || m == QLatin1String("22")) {
        a.charges = r.item->money(QStringLiteral("MULTA")) + r.item->money(QStringLiteral("VALOR_MORA"));
    } else if (m == QLatin1String("25")) {
        // The IPVA less its discount is what is paid.
        a.others = r.adjustment.deductions();
        a.principal = r.paid + a.others;
        return a;
    }
    a.principal = r.paid - a.others - a.charges;
    return a;
}

const ItauTable &segmentN(const R &r)
{
    const QString m = r.modality();
    if (m == QLatin1String("17"))
        return gps();
    if (m == QLatin1String("16"))
        return darf();
    if (m == QLatin1String("18"))
        return darfSimples();
    if (m == QLatin1String("22"))
        return gare();
    return ipvaDpvat();
}

const ItauTable &segmentBTax(const R &r)
{
    static const ItauTable gareB(QStringLiteral("Itaú segmento B (GARE-SP ICMS)"), 240,
        join<R>({taxBHead(),
                 {alpha(128, 11, "FONE_FORNECEDOR", Digits | Fold | Cut | Upper),
                  chargesCents(139),
                  itemCents(153, 14, "VALOR_HONORARIO"),
                  b(167, 74)}}));
    // The charges and the fees are numbers to the bank: zeros for the other taxes.
    static const ItauTable plainB(QStringLiteral("Itaú segmento B (tributos)"), 240,
        join<R>({taxBHead(), {b(128, 11), z(139, 14), z(153, 14), b(167, 74)}}));
    return r.modality() == QLatin1String("22") ? gareB : plainB;
}

std::vector<const ItauTable *> allTables()
{
    Cnab240Record probe;
    Lot lot;
    probe.lot = &lot;
    std::vector<const ItauTable *> tables = {&fileHeader(), &lotHeader(), &segmentO(), &fileTrailer(),
                                             &gps(), &darf(), &darfSimples(), &gare(), &ipvaDpvat()};
    for (const char *m : {"01", "45", "47", "22", "30"}) {
        lot.modalidade = QString::fromLatin1(m);
        tables.push_back(&segmentB(probe));
        tables.push_back(&segmentJ(probe));
        tables.push_back(&segmentJ52(probe));
        tables.push_back(&segmentBTax(probe));
    }
    tables.push_back(&segmentJ52Pix());
    for (const char *marker : {"AB", "O", "N1"}) {
        probe.marker = QString::fromLatin1(marker);
        tables.push_back(&lotTrailer(probe));
    }
    return tables;
}

} // namespace quira::remittance::cnab240::itau
