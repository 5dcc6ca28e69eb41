// Routines of the materials schema:
//   SITUACAO_FORNECEDOR(codigo)  "B" for a blocked supplier, else its SITUACAO ("A" active,
//                                "I" inactive); Null for a code with no supplier
//   PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(nota)
//                                the purchase orders an incoming invoice delivered, in
//                                order, joined by ", "; Null when it delivered none

#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

#include <QStringList>

namespace ora::routines {

namespace {

QVariant situacaoFornecedor(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(
        QStringLiteral("SELECT SITUACAO, BLOQUEADO FROM QUIRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1"), {args[0]});
    if (rows.isEmpty())
        return QVariant();
    if (rows.first().value(1).toInt() == 1)
        return QVariant(QStringLiteral("B"));
    return rows.first().value(0);
}

QVariant concatenaOrdemCompra(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(QStringLiteral("SELECT ID_ORDEM_COMPRA FROM QUIRA_MAT.ORDEM_COMPRA_ENTREGUE"
                                                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :1 ORDER BY ID_ORDEM_COMPRA"),
                                   {args[0]});
    QStringList ordens;
    for (const QVariantList &r : rows)
        ordens << QString::number(r.value(0).toLongLong());
    return ordens.isEmpty() ? QVariant() : QVariant(ordens.join(QStringLiteral(", ")));
}

} // namespace

void RegisterMaterialRotinas()
{
    RegisterFunction(QStringLiteral("QUIRA_MAT.SITUACAO_FORNECEDOR"), situacaoFornecedor);
    RegisterFunction(QStringLiteral("QUIRA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA"), concatenaOrdemCompra);
}

} // namespace ora::routines
