// The companies a database user may see, the description of a payable title (whom it
// is owed to) and the titles a bank movement pays.
//   PERMISSAO_EMPRESA(codigo)  1 when the company is in QUIRA.EMPRESAS_PERMITIDAS, else 0
//   DESCRICAO_TITULO(chave)    the supplier's name, else the customer's, else the title's
//                              number; Null for a key with no title
//   F_TITULOS_PAGOS_CHEQUE(movimento)  "<kind>-<number>" of each title the movement
//                              pays, joined by ", "; Null when it pays none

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
        "SELECT F.RAZAO_SOCIAL, C.RAZAO_SOCIAL, T.NUMERO_TITULO"
        "  FROM QUIRA_FIN.TITULO_PAGAR T"
        "  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN QUIRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :1"),
        {args[0]});
    if (rows.isEmpty())
        return QVariant();
    for (const QVariant &nome : rows.first())
        if (!nome.toString().trimmed().isEmpty())
            return QVariant(nome.toString().trimmed());
    return QVariant();
}

// The titles a cheque pays in the order they were paid, for the receipt's "Referente a:".
QVariant titulosPagosCheque(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO"
        "  FROM QUIRA_FIN.PAGAMENTO_TITULO P"
        "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN QUIRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :1"
        " ORDER BY P.SEQUENCIAL_PAGAMENTO_TITULO"),
        {args[0]});
    QStringList titulos;
    for (const QVariantList &r : rows)
        titulos << r[0].toString().trimmed() + QLatin1Char('-') + r[1].toString().trimmed();
    return titulos.isEmpty() ? QVariant() : QVariant(titulos.join(QStringLiteral(", ")));
}

} // namespace

void RegisterTituloPagarRotinas()
{
    RegisterFunction(QStringLiteral("QUIRA.PERMISSAO_EMPRESA"), permissaoEmpresa);
    RegisterFunction(QStringLiteral("QUIRA_FIN.DESCRICAO_TITULO"), descricaoTitulo);
    RegisterFunction(QStringLiteral("QUIRA_FIN.F_TITULOS_PAGOS_CHEQUE"), titulosPagosCheque);
}

} // namespace ora::routines
