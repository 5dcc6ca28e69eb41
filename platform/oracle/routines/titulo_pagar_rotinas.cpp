// The companies a database user may see, and the one-line description of a payable
// title that its list keeps in the title's payee-name column.
//   PERMISSAO_EMPRESA(codigo)  1 when the company is in QUIRA.EMPRESAS_PERMITIDAS, else 0
//   DESCRICAO_TITULO(chave)    "<species> <number> - <supplier or customer name>", Null
//                              for a key with no title

#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

namespace ora::routines {

namespace {

QVariant permissaoEmpresa(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant(qint64(0));
    const QVariant found = c.SelectValue(
        QStringLiteral("SELECT COUNT(*) FROM QUIRA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :1"), {args[0]});
    return QVariant(qint64(found.toLongLong() > 0 ? 1 : 0));
}

QVariant descricaoTitulo(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, COALESCE(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL)"
        "  FROM QUIRA_FIN.TITULO_PAGAR T"
        "  LEFT JOIN QUIRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN QUIRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :1"),
        {args[0]});
    if (rows.isEmpty())
        return QVariant();
    const QVariantList &r = rows.first();
    QStringList head;
    for (int i = 0; i < 2; ++i)
        if (!r[i].toString().trimmed().isEmpty())
            head << r[i].toString().trimmed();
    QString text = head.join(QLatin1Char(' '));
    const QString name = r[2].toString().trimmed();
    if (!name.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + name;
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void RegisterTituloPagarRotinas()
{
    RegisterFunction(QStringLiteral("QUIRA.PERMISSAO_EMPRESA"), permissaoEmpresa);
    RegisterFunction(QStringLiteral("QUIRA_FIN.DESCRICAO_TITULO"), descricaoTitulo);
}

} // namespace ora::routines
