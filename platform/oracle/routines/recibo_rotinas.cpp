// Routines the payment receipts read:
//   QUIRA_FIN.VALOR_LIQUIDO_PAGAR(titulo)   VALOR + VALOR_JUROS + DESPESAS - ABATIMENTO -
//                                            DESCONTO of the title; Null without a title
//   QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(fornecedor, data)
//   ...CONCATENA_DATA_EMISSAO, CONCATENA_DATA_VENCIMENTO, CONCATENA_OBS_TITULO_RECIBO
//                                            over the titles of the list under key 0 of
//                                            QUIRA.CLAUSULA_IN whose supplier (or customer)
//                                            is `fornecedor`, by number; with a date, only
//                                            those with a payment on that day. Numbers and
//                                            dates ("dd/mm/yyyy") joined by ", ", remarks
//                                            by " "; Null when none
//   QUIRA.FORMATA_CNPJ(texto)               "99.999.999/9999-99" of its digits
//   QUIRA.FORMATA_CPF(texto)                "999.999.999-99" of its digits
//   QUIRA.FORMATA_RG_INSCRICAO(texto, tipo, uf)  the number as registered, trimmed
// A text whose digits do not make a whole number comes back as it was.

#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

#include <QDate>
#include <QStringList>

namespace ora::routines {

namespace {

QVariant valorLiquidoPagar(CallContext &c, const QVariantList &args)
{
    if (args.value(0).isNull())
        return QVariant();
    const auto rows = c.SelectRows(QStringLiteral(
        "SELECT NVL(VALOR, 0) + NVL(VALOR_JUROS, 0) + NVL(DESPESAS, 0) - NVL(ABATIMENTO, 0) - NVL(DESCONTO, 0)"
        "  FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1"), {args[0]});
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

QVariant concatena(CallContext &c, const QVariantList &args, const QString &coluna, const QString &separador)
{
    const QString sql =
        QStringLiteral("SELECT ") + coluna
        + QStringLiteral(" FROM QUIRA_FIN.TITULO_PAGAR T"
                         " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 0)"
                         "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :1"
                         "   AND (:2 IS NULL OR EXISTS (SELECT 1 FROM QUIRA_FIN.PAGAMENTO_TITULO P"
                         "        WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                         "          AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:2)))"
                         " ORDER BY T.NUMERO_TITULO");
    QStringList partes;
    for (const QVariantList &r : c.SelectRows(sql, {args.value(0), args.value(1)})) {
        const QVariant v = r.value(0);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            continue;
        partes << v.toString().trimmed();
    }
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(separador));
}

QString digitos(const QVariant &v)
{
    QString d;
    for (const QChar ch : v.toString())
        if (ch.isDigit())
            d += ch;
    return d;
}

QVariant formata(const QVariantList &args, int tamanho, const QString &mascara)
{
    if (args.value(0).isNull())
        return QVariant();
    const QString d = digitos(args[0]);
    if (d.size() != tamanho)
        return args[0];
    QString out;
    int i = 0;
    for (const QChar m : mascara)
        out += m == u'9' ? d[i++] : m;
    return out;
}

} // namespace

void RegisterReciboRotinas()
{
    RegisterFunction(QStringLiteral("QUIRA_FIN.VALOR_LIQUIDO_PAGAR"), valorLiquidoPagar);
    const QString pacote = QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.");
    RegisterFunction(pacote + QStringLiteral("CONCATENA_NUMERO_TITULO"), [](CallContext &c, const QVariantList &a) {
        return concatena(c, a, QStringLiteral("T.NUMERO_TITULO"), QStringLiteral(", "));
    });
    RegisterFunction(pacote + QStringLiteral("CONCATENA_DATA_EMISSAO"), [](CallContext &c, const QVariantList &a) {
        return concatena(c, a, QStringLiteral("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"), QStringLiteral(", "));
    });
    RegisterFunction(pacote + QStringLiteral("CONCATENA_DATA_VENCIMENTO"), [](CallContext &c, const QVariantList &a) {
        return concatena(c, a, QStringLiteral("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"), QStringLiteral(", "));
    });
    RegisterFunction(pacote + QStringLiteral("CONCATENA_OBS_TITULO_RECIBO"), [](CallContext &c, const QVariantList &a) {
        return concatena(c, a, QStringLiteral("T.OBSERVACAO"), QStringLiteral(" "));
    });
    RegisterFunction(QStringLiteral("QUIRA.FORMATA_CNPJ"),
                     [](CallContext &, const QVariantList &a) { return formata(a, 14, QStringLiteral("99.999.999/9999-99")); });
    RegisterFunction(QStringLiteral("QUIRA.FORMATA_CPF"),
                     [](CallContext &, const QVariantList &a) { return formata(a, 11, QStringLiteral("999.999.999-99")); });
    RegisterFunction(QStringLiteral("QUIRA.FORMATA_RG_INSCRICAO"), [](CallContext &, const QVariantList &a) {
        return a.value(0).isNull() ? QVariant() : QVariant(a[0].toString().trimmed());
    });
}

} // namespace ora::routines
