/*
 * Reads, over the connection "Host_Base", what the payment screen shows of a batch. readBatchItems
 * takes key and date from the form's current payment and runs the form's own SQL; readBatchLog
 * needs only the batch key and finds the database user itself. Both return plain values that
 * outlive their queries.
 */
#include "host/payment/batch_view.h"

#include "include/quirafin/pagamento_banco.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace host {

namespace {

// The left joins keep a log row whose title or supplier is not found; its number or name then
// comes out empty.
const QString kSqlLog = QStringLiteral(
    "select T.NUMERO_TITULO, F.RAZAO_SOCIAL, L.OBSERVACAO from QUIRA_FIN.LOG_REMESSA_PAGFOR L"
    " left join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " where L.SEQUENCIAL_PAGAMENTO = :pagamento and L.USUARIO = :usuario");
// The log keeps each user's runs apart; the host's connection is the module's.
const QString kSqlUser = QStringLiteral("select USER as USUARIO from DUAL");

QString text(const db::TQuery &q, const char *column)
{
    return q.FieldByName(QLatin1String(column))->AsString();
}

} // namespace

BatchItems readBatchItems(const PagamentoBancoHostForm &form)
{
    BatchItems batch;
    const db::TQuery *pagamento = form.Q_Pagamento;
    // With no payment to stand on, the result is an empty batch with count 0, not an error.
    if (!pagamento || !pagamento->Active() || pagamento->IsEmpty())
        return batch;
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(form.SQLArquivo);
    q.ParamByName(QStringLiteral("sequencial_pagamento"))
        ->SetValue(pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->Value());
    q.ParamByName(QStringLiteral("data_pagamento"))
        ->SetValue(pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString description = text(q, "DESCRICAO_MODALIDADE").trimmed();
        QString modality = text(q, "MODALIDADE_PAGAMENTO");
        // Code 45 with the description "X" reads "45 - X"; with a blank description the code
        // stands alone.
        if (!description.isEmpty())
            modality += QStringLiteral(" - ") + description;
        batch.items.push_back({text(q, "RAZAO_SOCIAL_FORNECEDOR"), modality,
                               q.FieldByName(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"))->AsDate(),
                               q.FieldByName(QStringLiteral("VALOR_BRUTO"))->AsCurrency()});
    }
    // The count and total are columns of the item rows themselves, so they are read from one row,
    // not summed. The loop left the query at its end, hence the return to the first row.
    if (!q.IsEmpty()) {
        q.First();
        batch.count = q.FieldByName(QStringLiteral("QTD_PAGAMENTOS"))->AsInteger();
        batch.total = q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency();
    }
    return batch;
}

std::vector<LogLine> readBatchLog(qint64 sequencialPagamento)
{
    db::TQuery user(QStringLiteral("Host_Base"));
    user.SQL.SetText(kSqlUser);
    user.Open();
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(kSqlLog);
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(sequencialPagamento);
    // The user comes from the database connection, not from the host's options, so it matches the
    // name the log rows carry.
    q.ParamByName(QStringLiteral("usuario"))->SetValue(text(user, "USUARIO"));
    q.Open();
    std::vector<LogLine> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.push_back({text(q, "NUMERO_TITULO"), text(q, "RAZAO_SOCIAL"), text(q, "OBSERVACAO")});
    return lines;
}

} // namespace host
