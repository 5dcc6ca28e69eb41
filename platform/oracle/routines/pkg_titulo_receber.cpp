// Amounts of a receivable title, read from its row of QUIRA_FIN.TITULO_RECEBER:
//   open = VALOR - DESCONTO - ABATIMENTO - VALOR_PAGO (never below 0; 0 once DATA_BAIXA
//          is on or before the date asked, the server's now when none is given)
// A key with no title gives Null. Amounts are rounded half-even to 4 places, as money is.

#include "platform/db/field_type.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/currency.h"

#include <cmath>

namespace ora::routines {

namespace {

rtl::Currency money(const QVariant &v)
{
    return v.isNull() ? rtl::Currency() : rtl::Currency::fromDouble(v.toDouble());
}

QVariant valorAberto(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(QStringLiteral("SELECT VALOR, DESCONTO, ABATIMENTO, VALOR_PAGO, DATA_BAIXA"
                                                  "  FROM QUIRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1"),
                                   {args[0]});
    if (rows.isEmpty())
        return QVariant();
    const QVariantList &r = rows.first();
    const double at = args.size() > 1 && !args[1].isNull() ? args[1].toDouble()
                                                           : db::DateTimeToSerial(rtl::Clock::serverNow());
    if (!r[4].isNull() && std::floor(r[4].toDouble()) <= std::floor(at))
        return QVariant(0.0);
    const rtl::Currency open = money(r[0]) - money(r[1]) - money(r[2]) - money(r[3]);
    return QVariant((open < rtl::Currency() ? rtl::Currency() : open).toDouble());
}

} // namespace

void RegisterPkgTituloReceber()
{
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), valorAberto);
}

} // namespace ora::routines
