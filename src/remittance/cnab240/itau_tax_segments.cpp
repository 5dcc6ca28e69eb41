// Taxes without bar code in the Itaú file: segment N in its five bodies and the
// segment B that follows it.

#include "src/remittance/cnab240/itau_fields.h"
#include "src/remittance/cnab240/tax_values.h"

#include <stdexcept>

namespace quira::remittance::cnab240::itau {

namespace {

// Each amount helper fills fourteen positions from s: paidCents(86) covers 86-99, so the next
// field starts at 100.
Field paidCents(int s) { return F::cents<paidAmount>(s, s + 13, "VALOR_BRUTO"); }
Field chargesCents(int s) { return F::cents<chargesAmount>(s, s + 13, "acréscimos"); }
// The principal is no column of the item: taxAmounts works it out from the amount paid. Reading it
// there keeps segment N in step with the sums ItauWriter adds up from the same function for the
// lot trailer.
Field principalCents(int s)
{
    return F::amount(s, s + 13,
                     [](const R &r, QString &out) { appendCents(out, taxAmounts(r).principal); },
                     "valor principal");
}
Field taxChargesCents(int s)
{
    return F::amount(s, s + 13,
                     [](const R &r, QString &out) { appendCents(out, taxAmounts(r).charges); },
                     "acréscimos");
}
Field othersCents(int s)
{
    return F::amount(s, s + 13,
                     [](const R &r, QString &out) { appendCents(out, taxAmounts(r).others); },
                     "outras entidades");
}
Field taxpayerName() { return F::itemText<"NOME_CONTRIBUINTE">(166, 195, Cut | Upper | Fold); }
// Itaú's table: 1 a CPF, 2 a CNPJ, as the Itaú pages store them.
Field taxpayerKind() { return tax::contributorKind<tax::kCpfFirstCodes, tax::kCpfFirstCodes>(24, 24); }
// The GARE's taxpayer: "1" for a CNPJ, which the tax pages store as 2 (the GARE's 2 is
// a CEI).
Field gareTaxpayerKind()
{
    return F::number(24, 24,
                     [](const R &r, QString &out) {
                         // Cut to one character before the comparison, so a longer stored text
                         // that begins with 2 is also turned into 1. Other first characters go out
                         // as they stand.
                         r.item->textInto(QStringLiteral("TIPO_CONTRIBUINTE"), out);
                         out.truncate(1);
                         if (out == QLatin1String("2"))
                             out = QStringLiteral("1");
                     },
                     "TIPO_CONTRIBUINTE", NeverLonger);
}
Field taxpayerId() { return F::itemNumber<"ID_CONTRIBUINTE">(25, 38, Digits | Cut); }
// The DARF's taxpayer as text: a CPF's eleven digits from the left, three blanks after
// them; a CNPJ's fourteen digits.
Field darfTaxpayerId()
{
    return F::text(25, 38,
                   [](const R &r) {
                       const QString digits = SomenteNumeros(r.item->text(QStringLiteral("ID_CONTRIBUINTE")));
                       // The number of digits decides, not TIPO_CONTRIBUINTE. Anything but eleven
                       // digits is brought to fourteen: thirteen gain one zero on the left, and of
                       // fifteen the last is dropped.
                       return digits.size() == 11 ? digits : digits.rightJustified(14, QLatin1Char('0'), true);
                   },
                   "ID_CONTRIBUINTE");
}

std::vector<Field> nPrefix() { return join<R>({detailPrefix("N"), {F::constant(15, 17, "000")}}); }

// Tax code, revenue code and taxpayer (positions 18-38) of DARF, DARF Simples and GARE.
std::vector<Field> revenueAndTaxpayer(const char *code, Field kind = taxpayerKind(), Field id = taxpayerId())
{
    return {F::constant(18, 19, code),
            F::itemText<"CODIGO_RECEITA_TRIBUTO">(20, 23, Cut),
            std::move(kind),
            std::move(id)};
}

// The total paid, then the due date and the payment date right after it.
std::vector<Field> totalDueAndPayment(int s)
{
    // Thirty positions in all: from 106 the total takes 106-119, the due date 120-127 and the
    // payment date 128-135, so the caller's next field starts at 136.
    return {paidCents(s), itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(s + 14), paymentDate(s + 22)};
}
std::vector<Field> nTail()
{
    return {F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(196, 215, Trim), F::blanks(216, 230), F::blanks(231, 240)};
}

// The GPS body has no due date, so its total and payment date are placed one by one instead of
// through totalDueAndPayment. The amounts at 44, 58 and 72 add up to the total at 86, since
// taxAmounts takes the principal as the remainder.
const ItauTable &gps()
{
    static const ItauTable t("Itaú segmento N (GPS)", 240,
        join<R>({nPrefix(),
                 {F::constant(18, 19, "01"),
                  F::itemNumber<"CODIGO_PARAMETRO_PAG_INSS">(20, 23, Cut),
                  F::itemNumber<"EXERCICIO">(24, 29, Cut),
                  F::itemNumber<"ID_CONTRIBUINTE">(30, 43, Digits | Cut),
                  principalCents(44),
                  othersCents(58),
                  // Monetary update, fine and interest.
                  taxChargesCents(72),
                  paidCents(86),
                  paymentDate(100),
                  F::blanks(108, 115),
                  F::blanks(116, 165),
                  taxpayerName()},
                 nTail()}));
    return t;
}

// The principal at 64 is what is left of the amount paid after the fine and the interest that
// follow it, so the three add up to the total at 106. A charge added to this body has to be added
// to taxAmounts too.
const ItauTable &darf()
{
    static const ItauTable t("Itaú segmento N (DARF)", 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("02", taxpayerKind(), darfTaxpayerId()),
                 {tax::period(39),
                  F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(47, 63, Cut),
                  principalCents(64),
                  tax::cents<tax::fine>(78, 91, "MULTA"),
                  tax::cents<tax::interest>(92, 105, "VALOR_MORA")},
                 totalDueAndPayment(106),
                 {F::blanks(136, 165), taxpayerName()},
                 nTail()}));
    return t;
}

// Departs from the DARF in 47-63, where the revenue and the percentage stand in place of the
// reference number. Filling 56-59 calls darfSimplesPercent, which throws on a zero accumulated
// revenue, so such an item gets no segment N.
const ItauTable &darfSimples()
{
    static const ItauTable t("Itaú segmento N (DARF Simples)", 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("03", taxpayerKind(), darfTaxpayerId()),
                 {tax::simplesPeriod(39),
                  F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(47, 55),
                  F::number(56, 59, darfSimplesPercent, "percentual sobre a receita bruta"),
                  F::blanks(60, 63),
                  principalCents(64),
                  tax::cents<tax::fine>(78, 91, "MULTA"),
                  tax::cents<tax::interest>(92, 105, "VALOR_MORA")},
                 totalDueAndPayment(106),
                 {F::blanks(136, 165), taxpayerName()},
                 nTail()}));
    return t;
}

// The interest comes before the fine here, the reverse of the two DARF bodies. The total starts at
// 125 and its two dates end at 154.
const ItauTable &gare()
{
    static const ItauTable t("Itaú segmento N (GARE-SP ICMS)", 240,
        join<R>({nPrefix(),
                 revenueAndTaxpayer("05", gareTaxpayerKind()),
                 {F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(39, 50, Digits | Fold | Cut),
                  F::itemNumber<"CODIGO_DIVIDA_ATIVA">(51, 63, Digits | Fold | Cut),
                  F::itemNumber<"EXERCICIO">(64, 69, Cut),
                  F::itemNumber<"NUMERO_PARCELA_NOTIFICACAO">(70, 82, Digits | Fold | Cut),
                  principalCents(83),
                  tax::cents<tax::interest>(97, 110, "VALOR_MORA"),
                  tax::cents<tax::fine>(111, 124, "MULTA")},
                 totalDueAndPayment(125),
                 {F::blanks(155, 165), taxpayerName()},
                 nTail()}));
    return t;
}

// One body serves modality 25 and the other vehicle tax. For 25 the principal is the tax before
// its discount; for the other, taxAmounts leaves the discount at zero and the principal equals the
// amount paid.
const ItauTable &ipvaDpvat()
{
    static const ItauTable t("Itaú segmento N (IPVA/DPVAT)", 240,
        join<R>({nPrefix(),
                 {F::number(18, 19,
                            [](const R &r) {
                                return r.modality() == QLatin1String("25") ? QStringLiteral("07") : QStringLiteral("08");
                            },
                            "tributo"),
                  F::blanks(20, 23),
                  taxpayerKind(),
                  taxpayerId(),
                  F::itemNumber<"EXERCICIO">(39, 42, Cut),
                  renavam(43),
                  F::itemText<"UNIDADE_FEDERATIVA">(52, 53, Cut | Upper),
                  F::itemNumber<"CODIGO_MUNICIPIO">(54, 58, Digits | Fold | Cut),
                  // The bank reads the plate as text: its letters stay.
                  F::itemText<"PLACA">(59, 65, LettersDigits | Fold | Upper | Cut),
                  F::itemText<"NUMERO_PARCELA_NOTIFICACAO">(66, 66, Cut),
                  // The tax, its discount and what is paid: the one less the other.
                  principalCents(67),
                  othersCents(81)},
                 totalDueAndPayment(95),
                 // A RENAVAM of twelve digits, of the vehicles made since April 2013.
                 {F::blanks(125, 153), F::itemNumber<"NOVO_RENAVAM">(154, 165, Digits | Fold | Cut), taxpayerName()},
                 nTail()}));
    return t;
}

std::vector<Field> taxBHead() { return join<R>({detailPrefix("B"), {F::blanks(15, 32)}, payeeAddress()}); }

} // namespace

QString darfSimplesPercent(const R &r)
{
    const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
    if (revenue.isZero())
        throw std::domain_error("receita bruta acumulada zero");
    // The share is taken of the principal, not of the amount paid: with 1,100.00 paid, a fine of
    // 60.00 and interest of 40.00, it is 1,000.00 that is set against the revenue.
    return revenuePercent(taxAmounts(r).principal, revenue, 4);
}

// Works back from the amount paid. A DARF of 110.00 with a fine of 6.00 and interest of 4.00 has
// charges of 10.00 and a principal of 100.00. A modality named in no branch, such as 27, keeps
// zero others and charges, and its principal is the whole amount paid.
TaxAmounts taxAmounts(const R &r)
{
    const QString m = r.modality();
    TaxAmounts a;
    if (m == QLatin1String("17")) {
        // Monetary update, fine and interest together, as the GPS states them.
        a.others = tax::others(r);
        a.charges = tax::gpsUpdate(r);
    } else if (isOneOf(m, {"16", "18", "22"})) {
        a.charges = tax::fine(r) + tax::interest(r);
    } else if (m == QLatin1String("25")) {
        // The IPVA less its discount is what is paid.
        a.others = r.adjustment.deductions();
        // The discount is added back: 970.00 paid after a discount of 30.00 is a tax of 1,000.00.
        // The early return keeps the subtraction below from taking the discount off again.
        a.principal = r.paid + a.others;
        return a;
    }
    a.principal = r.paid - a.others - a.charges;
    return a;
}

// ItauWriter::itemRecords calls this for the tax modalities of its table, so what reaches the last
// return is 25 or 27. A tax added to that table without a branch here would be written as an
// IPVA/DPVAT.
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
    static const ItauTable gareB("Itaú segmento B (GARE-SP ICMS)", 240,
        join<R>({taxBHead(),
                 {F::itemText<"FONE_FORNECEDOR">(128, 138, Digits | Fold | Cut | Upper),
                  chargesCents(139),
                  F::itemCents<"VALOR_HONORARIO">(153, 166),
                  F::blanks(167, 240)}}));
    // The charges and the fees are numbers to the bank: zeros for the other taxes.
    static const ItauTable plainB("Itaú segmento B (tributos)", 240,
        join<R>({taxBHead(), {F::blanks(128, 138), F::zeros(139, 152), F::zeros(153, 166), F::blanks(167, 240)}}));
    return r.modality() == QLatin1String("22") ? gareB : plainB;
}

std::vector<const ItauTable *> allTables()
{
    // The probe is given a lot and, further down, a marker, but no payment item. The functions
    // called with it have to choose their table from those alone.
    Cnab240Record probe;
    Lot lot;
    probe.lot = &lot;
    std::vector<const ItauTable *> tables = {&fileHeader(), &lotHeader(), &segmentO(), &fileTrailer(),
                                             &gps(), &darf(), &darfSimples(), &gare(), &ipvaDpvat()};
    // The modality is changed through the lot the probe points to. A table that serves several of
    // these codes is listed once for each: the plain segment B of the taxes comes up four times.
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
