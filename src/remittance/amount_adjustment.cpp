/*
 * Works out the charges, rebate and discount of one remittance item from its row, the payment date
 * and today's date. Two ways are offered: adjustAmounts chooses which amount goes into which field
 * of the Adjustment, while adjustAmountsSummed adds related amounts together. Both leave an item
 * whose TIPO is not "D" unadjusted, and both take their discounts from the same helpers. The row
 * is only read; the result is the returned value.
 */
#include "src/remittance/amount_adjustment.h"

namespace quira::remittance {

namespace {

// A null date is earlier than any payment date.
bool onOrAfter(const QDate &date, const QDate &reference)
{
    // The same day counts. Both dates must be valid, so a missing discount or due date gives no
    // discount.
    return date.isValid() && reference.isValid() && date >= reference;
}

// The daily discount (DESCONTO_DIARIO a day) up to the due date (DATA_VENCIMENTO_ORIGINAL)
// never runs backwards: past the due date it is nothing, and a negative rate gives
// nothing either. The columns are read once by the caller, who needs them too.
rtl::Currency dailyDiscount(const QDate &due, rtl::Currency rate, const QDate &today)
{
    // With today the 10th, due the 15th and a rate of 2.00, five days give 10.00. On the due date
    // itself the count is 0 and so is the discount.
    const qint64 days = today.daysTo(due);
    return days > 0 && rate > rtl::Currency() ? rate * days : rtl::Currency();
}

// fixedDiscount of an item whose DESCONTO is `desconto`.
rtl::Currency fixedDiscount(const Row &item, rtl::Currency desconto)
{
    // "P" makes DESCONTO a percentage of the gross amount: 5 on 200.00 gives 10.00. Any other type
    // takes it as an amount.
    if (item.text(QStringLiteral("TIPO_DESCONTO")) == QLatin1String("P"))
        return item.money(QStringLiteral("VALOR_BRUTO")) * desconto / 100;
    return desconto;
}

} // namespace

rtl::Currency fixedDiscount(const Row &item)
{
    return fixedDiscount(item, item.money(QStringLiteral("DESCONTO")));
}

Adjustment adjustAmounts(const Row &item, const QDate &paymentDate, const QDate &today,
                         const AdjustmentRules &rules)
{
    Adjustment a;
    if (item.text(QStringLiteral("TIPO")) != QLatin1String("D"))
        return a;
    const rtl::Currency zero;
    const rtl::Currency despesas = item.money(QStringLiteral("DESPESAS"));
    if (despesas != zero)
        a.despesas = despesas;
    if (item.integer(QStringLiteral("DIAS_ATRASO")) > 0) {
        const rtl::Currency multa = item.money(QStringLiteral("MULTA"));
        const rtl::Currency valorMora = item.money(QStringLiteral("VALOR_MORA"));
        // Expenses decide where the fine goes. With a fine of 10.00 and VALOR_MORA of 4.00, no
        // expenses give despesas 10.00 and mora 4.00; expenses of 3.00 stay in despesas and the
        // fine alone fills mora.
        if (a.despesas == zero) {
            a.despesas = multa;
            a.mora = valorMora;
        } else if (multa > zero) {
            a.mora = multa;
        } else if (item.money(QStringLiteral("MORA_DIARIA")) > zero) {
            a.mora = valorMora;
        }
    }
    const rtl::Currency abatimento = item.money(QStringLiteral("ABATIMENTO"));
    if (abatimento > zero)
        a.abatimento = abatimento;

    const QDate desconto1 = item.date(QStringLiteral("DATA_DESCONTO1"));
    const QDate vencimento = item.date(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    const bool fixedDue = onOrAfter(desconto1, paymentDate);
    // The rate is read only for an item due on or after the payment date.
    const rtl::Currency rate =
        onOrAfter(vencimento, paymentDate) ? item.money(QStringLiteral("DESCONTO_DIARIO")) : zero;
    // A positive rate also implies a valid due date, since the rate stays zero otherwise.
    const bool dailyDue = rate > zero;
    // A rebate already fills abatimento, so one discount at most fits in desconto, and the fixed
    // one goes before the daily one.
    if (a.abatimento != zero) {
        const rtl::Currency desconto = fixedDue ? item.money(QStringLiteral("DESCONTO")) : zero;
        if (desconto > zero)
            a.desconto = fixedDiscount(item, desconto);
        else if (dailyDue)
            a.desconto = dailyDiscount(vencimento, rate, today);
    } else {
        // Without a rebate the fixed discount takes its field, leaving desconto to the daily one,
        // so both can apply: 5.00 fixed and three days at 1.00 give abatimento 5.00 and desconto
        // 3.00.
        if (fixedDue)
            a.abatimento = fixedDiscount(item);
        if (dailyDue && (!rules.dailyDiscountOnlyBeforeDue || today < vencimento))
            a.desconto = dailyDiscount(vencimento, rate, today);
    }
    // Tested last because it discards everything worked out above, charges included.
    if (rules.slipWithoutDocumentClears
        && rules.slipModalities.contains(item.text(QStringLiteral("MODALIDADE_PAGAMENTO")))
        && item.money(QStringLiteral("VALOR_DOCUMENTO")) == zero)
        return {};
    return a;
}

// Unlike adjustAmounts, this does not look at DIAS_ATRASO: `charges` alone decides whether
// expenses and late charges count. Fixed and daily discounts add up in desconto, so 5.00 and three
// days at 1.00 give 8.00.
Adjustment adjustAmountsSummed(const Row &item, const QDate &paymentDate, const QDate &today, bool charges)
{
    Adjustment a;
    if (item.text(QStringLiteral("TIPO")) != QLatin1String("D"))
        return a;
    if (charges) {
        a.despesas = item.money(QStringLiteral("DESPESAS")) + item.money(QStringLiteral("TAXA_BOLETO"));
        a.mora = item.money(QStringLiteral("VALOR_MORA")) + item.money(QStringLiteral("MULTA"));
    }
    a.abatimento = item.money(QStringLiteral("ABATIMENTO"));
    if (onOrAfter(item.date(QStringLiteral("DATA_DESCONTO1")), paymentDate))
        a.desconto = fixedDiscount(item);
    const QDate vencimento = item.date(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    // The payment date decides whether the daily discount applies, but its days are counted from
    // today.
    if (onOrAfter(vencimento, paymentDate))
        a.desconto += dailyDiscount(vencimento, item.money(QStringLiteral("DESCONTO_DIARIO")), today);
    return a;
}

} // namespace quira::remittance
