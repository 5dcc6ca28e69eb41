#include "src/remittance/amount_adjustment.h"

namespace quira::remittance {

namespace {

// A null date is earlier than any payment date.
bool onOrAfter(const QDate &date, const QDate &reference)
{
    return date.isValid() && reference.isValid() && date >= reference;
}

// The daily discount never runs backwards: past the due date it is nothing, and a
// negative rate gives nothing either.
rtl::Currency dailyDiscount(const Row &item, const QDate &today)
{
    const QDate due = item.date(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    const qint64 days = today.daysTo(due);
    const rtl::Currency rate = item.money(QStringLiteral("DESCONTO_DIARIO"));
    return days > 0 && rate > rtl::Currency() ? rate * days : rtl::Currency();
}

} // namespace

rtl::Currency fixedDiscount(const Row &item)
{
    const rtl::Currency desconto = item.money(QStringLiteral("DESCONTO"));
    if (item.text(QStringLiteral("TIPO_DESCONTO")) == QLatin1String("P"))
        return item.money(QStringLiteral("VALOR_BRUTO")) * desconto / 100;
    return desconto;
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
    const bool dailyDue = onOrAfter(vencimento, paymentDate)
        && item.money(QStringLiteral("DESCONTO_DIARIO")) > zero;
    if (a.abatimento != zero) {
        if (onOrAfter(desconto1, paymentDate) && item.money(QStringLiteral("DESCONTO")) > zero)
            a.desconto = fixedDiscount(item);
        else if (dailyDue)
            a.desconto = dailyDiscount(item, today);
    } else {
        if (onOrAfter(desconto1, paymentDate))
            a.abatimento = fixedDiscount(item);
        if (dailyDue && (!rules.dailyDiscountOnlyBeforeDue || today < vencimento))
            a.desconto = dailyDiscount(item, today);
    }
    if (rules.slipWithoutDocumentClears
        && rules.slipModalities.contains(item.text(QStringLiteral("MODALIDADE_PAGAMENTO")))
        && item.money(QStringLiteral("VALOR_DOCUMENTO")) == zero)
        return {};
    return a;
}

Adjustment adjustAmountsSummed(const Row &item, const QDate &paymentDate, const QDate &today)
{
    Adjustment a;
    if (item.text(QStringLiteral("TIPO")) != QLatin1String("D"))
        return a;
    a.despesas = item.money(QStringLiteral("DESPESAS")) + item.money(QStringLiteral("TAXA_BOLETO"));
    a.mora = item.money(QStringLiteral("VALOR_MORA")) + item.money(QStringLiteral("MULTA"));
    a.abatimento = item.money(QStringLiteral("ABATIMENTO"));
    if (onOrAfter(item.date(QStringLiteral("DATA_DESCONTO1")), paymentDate))
        a.desconto = fixedDiscount(item);
    if (onOrAfter(item.date(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")), paymentDate))
        a.desconto += dailyDiscount(item, today);
    return a;
}

} // namespace quira::remittance
