// Routines of a title's cost distribution and of its occurrences:
//   QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(empresa, fornecedor, numero, usuario, vencimento)
//        1 when that short due term was released for the title, else 0
//   QUIRA_FIN.PROCURA_CONTA_EMPENHO(empenho, empresa, objeto)
//        the account number of the budget item in the company (or the company it is a
//        branch of), linked to the object when one is given; Null when none
//   QUIRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(conta)  1 when an account hangs below it, else 0
//   QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ocorrencia)
//        1 when the session's user may record occurrences of that kind, else 0
//   QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(nota, titulo, vencimento)
//        the title's cost rows again, as the invoice's distribution in the share the
//        title's value is of the invoice's total; the last row takes the rounding
//   DBMS_LOB.GETLENGTH(lob)  the length of a stored file in bytes; Null for Null
//   QUIRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(tabela, titulo)
//        the title's cost rows again, its value split by the table's percentages; the
//        last row takes the rounding

#include "platform/db/errors.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

#include <cmath>

namespace ora::routines {

namespace {

QVariant liberacaoVencimento(CallContext &c, const QVariantList &a)
{
    const QVariant n = c.SelectValue(
        QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.LIBERACAO_VENCIMENTO_PAGAR WHERE CODIGO_EMPRESA = :1"
                       " AND CODIGO_FORNECEDOR = :2 AND NUMERO_TITULO = :3 AND UPPER(USUARIO_LIBERADO) = UPPER(:4)"
                       " AND TRUNC(DATA_VENCIMENTO) = TRUNC(:5)"),
        {a.value(0), a.value(1), a.value(2), a.value(3), a.value(4)});
    return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
}

QVariant procuraContaEmpenho(CallContext &c, const QVariantList &a)
{
    return c.SelectValue(
        QStringLiteral("SELECT MIN(CC.CONTA) FROM QUIRA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :1"
                       " AND (CC.CODIGO_EMPRESA = :2 OR CC.CODIGO_EMPRESA IN"
                       "      (SELECT F.CODIGO_EMPRESA FROM QUIRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :2))"
                       " AND (:3 IS NULL OR NOT EXISTS (SELECT 1 FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                       "       WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
                       "      OR EXISTS (SELECT 1 FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                       "       WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND X.CODIGO_OBJETO_CUSTO = :3))"),
        {a.value(0), a.value(1), a.value(2)});
}

QVariant possuiFilhos(CallContext &c, const QVariantList &a)
{
    const QVariant n = c.SelectValue(
        QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :1"), {a.value(0)});
    return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
}

QVariant permissaoOcorrencia(CallContext &c, const QVariantList &a)
{
    const QVariant n = c.SelectValue(QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.OCORRENCIA_PAGAR_USUARIO"
                                                    " WHERE ID_OCORRENCIA_PAGAR = :1 AND UPPER(USUARIO) = UPPER(USER)"),
                                     {a.value(0)});
    return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
}

QVariant tamanhoLob(CallContext &, const QVariantList &a)
{
    const QVariant v = a.value(0);
    if (v.isNull())
        return QVariant();
    return QVariant(qint64(v.typeId() == QMetaType::QByteArray ? v.toByteArray().size() : v.toString().toUtf8().size()));
}

double centavos(double v) { return std::round(v * 100) / 100; }

// Replaces the title's cost rows by `partes` (item, object, share of the value), each
// share rounded to the cent and the last one taking what the rounding left.
void reescreveCustos(CallContext &c, const QVariant &titulo, const QList<QVariantList> &partes, const QString &origem)
{
    const double valor = c.SelectValue(QStringLiteral("SELECT NVL(VALOR, 0) FROM QUIRA_FIN.TITULO_PAGAR"
                                                      " WHERE SEQUENCIAL_TITULO_PAGAR = :1"),
                                       {titulo})
                             .toDouble();
    c.Exec(QStringLiteral("DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1"), {titulo});
    double distribuido = 0;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QVariantList &p = partes[i];
        const double parte = i + 1 == partes.size() ? centavos(valor - distribuido) : centavos(valor * p.value(2).toDouble());
        distribuido += parte;
        c.Exec(QStringLiteral("INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                              " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)"
                              " VALUES (QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, :2, :3, :4, :5)"),
               {titulo, p.value(0), p.value(1), parte, origem});
    }
}

void geraCustoTituloPagar(CallContext &c, QVariantList &a)
{
    const double total = c.SelectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM QUIRA_MAT.NOTA_ENTRADA_CUSTO"
                                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :1"),
                                       {a.value(0)})
                             .toDouble();
    if (total == 0)
        return;
    auto partes = c.SelectRows(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR"
                                              " FROM QUIRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :1"
                                              " ORDER BY ID_NOTA_ENTRADA_CUSTO"),
                               {a.value(0)});
    for (QVariantList &p : partes)
        p[2] = p[2].toDouble() / total;
    reescreveCustos(c, a.value(1), partes, QStringLiteral("A"));
}

void incluirCustoTabelaRateio(CallContext &c, QVariantList &a)
{
    auto partes = c.SelectRows(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL"
                                              " FROM QUIRA_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = :1"
                                              " ORDER BY ID_TABELA_RATEIO_ITEM"),
                               {a.value(0)});
    if (partes.isEmpty())
        throw db::EDatabaseError(QStringLiteral("ORA-20001: Tabela de rateio sem itens."));
    for (QVariantList &p : partes)
        p[2] = p[2].toDouble() / 100;
    reescreveCustos(c, a.value(1), partes, QStringLiteral("R"));
}

} // namespace

void RegisterCustoRotinas()
{
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR"), liberacaoVencimento);
    RegisterFunction(QStringLiteral("QUIRA_FIN.PROCURA_CONTA_EMPENHO"), procuraContaEmpenho);
    RegisterFunction(QStringLiteral("QUIRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), possuiFilhos);
    RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), permissaoOcorrencia);
    RegisterFunction(QStringLiteral("DBMS_LOB.GETLENGTH"), tamanhoLob);
    RegisterProcedure(QStringLiteral("QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"), geraCustoTituloPagar);
    RegisterProcedure(QStringLiteral("QUIRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"),
                      incluirCustoTabelaRateio);
}

} // namespace ora::routines
