// Taxes without bar code in the Itaú file: segment N in its five bodies and the
// segment B that follows it.

#include "src/remittance/cnab240/itau_fields.h"

#include <stdexcept>

namespace quira::remittance::cnab240::itau {

using namespace itau_fields;

namespace {

F paidCents(int s) { return cents(s, 14, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO")); }
F chargesCents(int s) { return cents(s, 14, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos")); }
F documentCents(int s) { return cents(s, 14, [](const R &r) { return r.document; }, QStringLiteral("valor do documento")); }
F taxpayerName() { return alpha(166, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold); }
F taxpayerKind() { return num(24, 1, "TIPO_CONTRIBUINTE", Cut); }
F taxpayerId() { return num(25, 14, "ID_CONTRIBUINTE", Digits | Cut); }

std::vector<F> nPrefix() { return join<R>({detailPrefix("N"), {c(15, 3, "000")}}); }

// Tax code, revenue code and taxpayer (positions 18-38) of DARF, DARF Simples and GARE.
std::vector<F> revenueAndTaxpayer(const char *tax)
{
    return {c(18, 2, tax), alpha(20, 4, "CODIGO_RECEITA_TRIBUTO", Cut), taxpayerKind(), taxpayerId()};
}

// The document value, then the due date and the payment date right after it.
std::vector<F> documentDueAndPayment(int s)
{
    return {documentCents(s), itemDate(s + 14, "DATA_VENCIMENTO_SEM_FORMATO"), paymentDate(s + 22)};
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
                  paidCents(44),
                  chargesCents(58),
                  c(72, 14, "00000000000000"),
                  documentCents(86),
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
                  paidCents(64),
                  c(78, 14, "00000000000000"),
                  chargesCents(92)},
                 documentDueAndPayment(106),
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
                  paidCents(64),
                  itemCents(78, 14, "MULTA"),
                  itemCents(92, 14, "VALOR_MORA")},
                 documentDueAndPayment(106),
                 {b(136, 30), taxpayerName()},
                 nTail()}));
    return t;
}

const ItauTable &gare()
{
    static const ItauTable t(QStringLiteral("Itaú segmento N (GARE-SP ICMS)"), 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("05"),
                 {num(39, 12, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
                  num(51, 13, "CODIGO_DIVIDA_ATIVA", Digits | Fold | Cut),
                  num(64, 6, "EXERCICIO", Cut),
                  num(70, 13, "NUMERO_PARCELA_NOTIFICACAO", Digits | Fold | Cut),
                  paidCents(83),
                  itemCents(97, 14, "VALOR_MORA"),
                  itemCents(111, 14, "MULTA")},
                 documentDueAndPayment(125),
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
                  num(43, 9, "RENAVAM", Digits | Fold | Cut),
                  alpha(52, 2, "UNIDADE_FEDERATIVA", Cut),
                  num(54, 5, "CODIGO_MUNICIPIO", Digits | Fold | Cut),
                  // The bank reads the plate as text: its letters stay.
                  alpha(59, 7, "PLACA", LettersDigits | Fold | Upper | Cut),
                  alpha(66, 1, "NUMERO_PARCELA_NOTIFICACAO", Cut),
                  documentCents(67),
                  cents(81, 14, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos"))},
                 documentDueAndPayment(95),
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
    return revenuePercent(r.document, revenue, 4);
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
    static const ItauTable plainB(QStringLiteral("Itaú segmento B (tributos)"), 240,
        join<R>({taxBHead(), {b(128, 39), b(167, 74)}}));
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
    for (const char *marker : {"AB", "O", "N1"}) {
        probe.marker = QString::fromLatin1(marker);
        tables.push_back(&lotTrailer(probe));
    }
    return tables;
}

} // namespace quira::remittance::cnab240::itau
