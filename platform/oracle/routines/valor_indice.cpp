// Value of a currency index at a date: the latest quotation on or before that day in
// QUIRA_FIN.COTACAO_INDICE; the national currency is worth 1. No quotation: Null, so a
// foreign amount is never converted at a made-up rate.

#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

#include <cmath>

namespace ora::routines {

namespace {

QVariant valorIndice(CallContext &c, const QVariantList &args)
{
    if (args.size() < 2 || args[0].isNull() || args[1].isNull())
        return QVariant();
    const QVariant nacional = c.SelectValue(QStringLiteral("SELECT MOEDA_NACIONAL FROM QUIRA.CONFIG_QUIRA"));
    if (!nacional.isNull() && nacional.toDouble() == args[0].toDouble())
        return QVariant(qint64(1));
    const double day = std::floor(args[1].toDouble()) + 1.0;
    return c.SelectValue(QStringLiteral("SELECT VALOR FROM QUIRA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :1"
                                        " AND DATA < :2 ORDER BY DATA DESC"),
                         {args[0], day});
}

} // namespace

void RegisterValorIndice()
{
    RegisterFunction(QStringLiteral("QUIRA_FIN.VALOR_INDICE"), valorIndice);
}

} // namespace ora::routines
