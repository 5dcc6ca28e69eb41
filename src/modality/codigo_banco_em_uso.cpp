#include "src/modality/codigo_banco_em_uso.h"

#include "platform/db/query.h"
#include "src/common/rotinas_globais.h"

#include <QSet>

namespace quira::modality {

namespace {

// The columns that hold a bank code: the bank's bar-code types and layouts, statement
// mappings, products and agencies, and the payment instructions as paying bank, the
// supplier's bank and the bar code's bank.
const struct {
    const char *tabela;
    const char *coluna;
} kUsos[] = {
    {"TIPO_CODBAR", "CODIGO_BANCO"},
    {"CONFIG_BOLETO", "CODIGO_BANCO"},
    {"HISTORICO_CONCILIACAO_EXTRATO", "CODIGO_BANCO"},
    {"BANCO_PRODUTO_FINANCEIRO", "CODIGO_BANCO"},
    {"AGENCIA", "CODIGO_BANCO"},
    {"TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_MODALIDADE"},
    {"TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_FORNECEDOR"},
    {"TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO"},
};

// The pairs above that the database has: an installation whose payment-instruction table
// does not carry every bank column yet is checked on those it has.
QSet<QString> colunasExistentes()
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS"
                                 " WHERE OWNER = 'QUIRA_FIN' AND COLUMN_NAME LIKE 'CODIGO_BANCO%'"));
    q.Open();
    QSet<QString> existentes;
    for (; !q.Eof(); q.Next())
        existentes.insert(q.Fields[0]->AsString() + u'.' + q.Fields[1]->AsString());
    return existentes;
}

} // namespace

bool CodigoBancoEmUso(double codigoBanco)
{
    const QSet<QString> existentes = colunasExistentes();
    for (const auto &uso : kUsos) {
        const QString tabela = QString::fromLatin1(uso.tabela);
        const QString coluna = QString::fromLatin1(uso.coluna);
        if (!existentes.contains(tabela + u'.' + coluna))
            continue;
        const QVariant n = common::BuscaValor(QStringLiteral("QUIRA_FIN.") + tabela, QStringLiteral("COUNT(1)"), coluna,
                                              QString(), codigoBanco);
        if (n.toInt() > 0)
            return true;
    }
    return false;
}

QStringList TitulosAprovadosNoBanco(const QVariant &codigoBanco)
{
    // Enough to name the fault; the clerk finds the rest by the same road.
    constexpr int kNomeados = 10;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT T.NUMERO_TITULO FROM QUIRA_FIN.TITULO_PAGAR T"
        "  JOIN QUIRA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.SITUACAO_APROVACAO IN ('A', 'V') AND T.DATA_BAIXA IS NULL"
        "   AND CAST(M.CODIGO_BANCO_FORNECEDOR AS INTEGER) = :codigo_banco"
        " ORDER BY T.NUMERO_TITULO"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(codigoBanco);
    q.Open();
    QStringList titulos;
    for (; !q.Eof() && titulos.size() < kNomeados; q.Next())
        titulos << q.Fields[0]->AsString().trimmed();
    return titulos;
}

} // namespace quira::modality
