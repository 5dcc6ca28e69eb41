// The rule that the writers send what was approved holds by construction: every column of
// the modality row and of the title that the host's items query gives the writers is kept
// by the approval (a column of the kept view under its own name), or is one of the few
// listed below that neither say where the money goes nor how much of it. A column the
// query comes to read is refused here until it is kept or listed, with the reason.

#include "host/payment/payment_sending.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/db/query.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace quira::remittance::testing;

namespace kept_columns_test {

// Read by a writer, but directing no money.
const char *const kNotMoney[] = {
    "M.FINALIDADE_DOC",              // the purpose of a DOC or TED, which the batch's lots group by
    "M.COMP_TIPO_SERVICO",           // the complement of that purpose
    "M.HORA_CONSULTA_SALDO",         // when the bank looks at the balance
    "M.DESCRICAO_MODALIDADE",        // the modality's name, as the clerk reads it
    "M.INSTRUCAO",                   // a cheque's instruction text
    "M.DATA_PAGAMENTO_BOLETO",       // the day a bill is paid, not where or how much
    "M.RECONHECIMENTO_DIVIDA",       // a slip's answers to the bank's register of slips
    "M.CODIGO_MOTIVO_ALEGACAO",
    "M.RAZAO_SOCIAL_PAGADOR",        // a slip's payer (the company) and drawer, told the bank;
    "M.TIPO_PESSOA_PAGADOR",         // the bar code says whom it pays
    "M.CNPJ_CPF_PAGADOR",
    "M.RAZAO_SOCIAL_SACADOR",
    "M.TIPO_PESSOA_SACADOR",
    "M.CNPJ_CPF_SACADOR",
    "T.CODIGO_EMPRESA",              // the title's company, its numbers and notes
    "T.NUMERO_TITULO",
    "T.NUMERO_TITULO_BANCO",
    "T.OBSERVACAO_PAGFOR",
    "T.ORIGEM",
    "T.DATA_EMISSAO",                // the day the title was issued
    "T.VALOR",                       // the title's nominal value, which no writer reads (the
                                     // view's VALOR is the row's)
};

// The columns of the modality row (M) and of the title (T) that `sql` reads.
QSet<QString> readColumns(const QString &sql)
{
    QSet<QString> columns;
    static const QRegularExpression column(QStringLiteral("\\b([MT])\\.([A-Z_]+)\\b"));
    for (auto m = column.globalMatch(sql); m.hasNext();) {
        const auto found = m.next();
        columns << found.captured(1) + QLatin1Char('.') + found.captured(2);
    }
    return columns;
}

TEST(KeptColumns, EveryColumnOfTheRowAndTheTitleAWriterReadsIsKeptOrDirectsNoMoney)
{
    SqliteBatch b;
    db::TQuery q;
    q.SetDatabase(&b.module.database());
    q.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.V_DESTINO_PAGAMENTO where 1 = 0"));
    q.Open();
    const QStringList kept = q.FieldNames();
    ASSERT_GT(kept.size(), 50);

    QSet<QString> notMoney;
    for (const char *name : kNotMoney)
        notMoney << QLatin1String(name);
    const QSet<QString> read = readColumns(host::payment_sql::titleItems());
    ASSERT_GT(read.size(), 80);
    for (const QString &column : read) {
        EXPECT_TRUE(kept.contains(column.section(QLatin1Char('.'), 1)) || notMoney.contains(column))
            << column.toStdString() << " is read by the writers, and neither kept nor listed";
    }
    // The list names only what the query reads.
    for (const QString &column : notMoney)
        EXPECT_TRUE(read.contains(column)) << column.toStdString();
}

} // namespace kept_columns_test
