// Amounts of a payable title, read from its row of QUIRA_FIN.TITULO_PAGAR:
//   open      = VALOR + DESPESAS - ABATIMENTO - DESCONTO - VALOR_PAGO (never below 0;
//               0 once DATA_BAIXA is on or before the date asked)
//   updated   = open + MULTA + MORA_DIARIA for each day past DATA_VENCIMENTO at the date
//   settled   = VALOR_PAGO, converted into the index asked when it is not the title's own
//   paid      = VALOR_PAGO
// A key with no title gives Null. Amounts are rounded half-even to 4 places, as money is.

#include "platform/db/errors.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/currency.h"
#include "platform/db/field_type.h"

#include <cmath>
#include <optional>

namespace ora::routines {

namespace {

struct Title {
    rtl::Currency valor, despesas, abatimento, desconto, pago, multa, mora;
    std::optional<double> vencimento, baixa;
    QVariant indice;
};

// The number a column or argument holds. QVariant's general conversion is slow for what
// a list reads on every row, so the engine's two number kinds are taken directly.
double number(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return v.value<double>();
    case QMetaType::LongLong: return double(v.value<qlonglong>());
    default: return v.toDouble();
    }
}

rtl::Currency money(const QVariant &v)
{
    return v.isNull() ? rtl::Currency() : rtl::Currency::fromDouble(number(v));
}

std::optional<Title> readTitle(CallContext &c, const QVariant &key)
{
    if (key.isNull())
        return std::nullopt;
    const auto rows = c.SelectRows(QStringLiteral(
        "SELECT VALOR, DESPESAS, ABATIMENTO, DESCONTO, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA,"
        " CODIGO_INDICE FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1"), {key});
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList &r = rows.first();
    Title t;
    t.valor = money(r[0]);
    t.despesas = money(r[1]);
    t.abatimento = money(r[2]);
    t.desconto = money(r[3]);
    t.pago = money(r[4]);
    t.multa = money(r[5]);
    t.mora = money(r[6]);
    if (!r[7].isNull())
        t.vencimento = number(r[7]);
    if (!r[8].isNull())
        t.baixa = number(r[8]);
    t.indice = r[9];
    return t;
}

double dateOr(const QVariantList &args, int index)
{
    if (index < args.size() && !args[index].isNull())
        return number(args[index]);
    return db::DateTimeToSerial(rtl::Clock::serverNow());
}

rtl::Currency openAmount(const Title &t, double at)
{
    if (t.baixa && std::floor(*t.baixa) <= std::floor(at))
        return rtl::Currency();
    const rtl::Currency open = t.valor + t.despesas - t.abatimento - t.desconto - t.pago;
    return open < rtl::Currency() ? rtl::Currency() : open;
}

QVariant result(rtl::Currency amount) { return QVariant(amount.toDouble()); }

QVariant valorAberto(CallContext &c, const QVariantList &args)
{
    const auto t = readTitle(c, args.value(0));
    return t ? result(openAmount(*t, dateOr(args, 1))) : QVariant();
}

QVariant valorAtualizado(CallContext &c, const QVariantList &args)
{
    const auto t = readTitle(c, args.value(0));
    if (!t)
        return QVariant();
    const double at = dateOr(args, 1);
    rtl::Currency amount = openAmount(*t, at);
    if (!amount.isZero() && t->vencimento) {
        const qint64 late = qint64(std::floor(at) - std::floor(*t->vencimento));
        if (late > 0)
            amount += t->multa + t->mora * late;
    }
    return result(amount);
}

QVariant valorLiquidado(CallContext &c, const QVariantList &args)
{
    const auto t = readTitle(c, args.value(0));
    if (!t)
        return QVariant();
    const QVariant indice = args.value(2);
    if (indice.isNull() || t->indice.isNull() || indice.toDouble() == t->indice.toDouble())
        return result(t->pago);
    const double at = dateOr(args, 1);
    const QVariant from = c.SelectValue(QStringLiteral("SELECT QUIRA_FIN.VALOR_INDICE(:1, :2) FROM DUAL"), {t->indice, at});
    const QVariant to = c.SelectValue(QStringLiteral("SELECT QUIRA_FIN.VALOR_INDICE(:1, :2) FROM DUAL"), {indice, at});
    if (from.isNull() || to.isNull() || to.toDouble() == 0.0)
        return QVariant();
    return result((t->pago * rtl::Currency::fromDouble(from.toDouble())) / rtl::Currency::fromDouble(to.toDouble()));
}

QVariant valorPago(CallContext &c, const QVariantList &args)
{
    const auto t = readTitle(c, args.value(0));
    return t ? result(t->pago) : QVariant();
}

} // namespace

void RegisterPkgTituloPagar()
{
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO"), valorAberto);
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO"), valorAtualizado);
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO"), valorLiquidado);
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO"), valorPago);
}

} // namespace ora::routines
