/*
 * Lists the open titles that are approved or stamped and takes chosen ones back to pending. The
 * rows of the listing are handed back to the undo, and the state each one carried then is a
 * condition of its update, so a title no longer in that state matches nothing. For each title the
 * undo looks for an unanswered batch, changes the state and adds a history row, all in one
 * transaction. A refusal at one title rolls back the titles done before it and comes back as text.
 */
#include "host/approval/approval_undo.h"

#include "host/approval/all_or_none.h"

#include "host/statement.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <memory>

namespace host {

namespace {

// The subquery picks the highest id among the title's "V" and "A" rows, so a title gives one line
// however many steps it has: with a stamp of id 10 and an approval of id 12, the user and time are
// those of row 12. The left joins keep a title with no such step or no supplier, with nulls in
// those columns.
const QString kSqlApprovedTitles = QStringLiteral(
    "select T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_VENCIMENTO, T.VALOR, T.SITUACAO_APROVACAO,"
    " S.USUARIO, S.DATA"
    " from QUIRA_FIN.TITULO_PAGAR T"
    " left join QUIRA_FIN.TITULO_PAGAR_APROVACAO S on S.ID_TITULO_PAGAR_APROVACAO = (select max(A.ID_TITULO_PAGAR_APROVACAO)"
    " from QUIRA_FIN.TITULO_PAGAR_APROVACAO A where A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    " and A.TIPO in ('V', 'A'))"
    " left join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " where T.CODIGO_EMPRESA = :empresa and T.DATA_BAIXA is null and T.SITUACAO_APROVACAO in ('A', 'V')"
    " order by T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");

// An item the bank has not answered, of a batch that still stands.
const QString kSqlUnansweredBatch = QStringLiteral(
    "select I.SEQUENCIAL_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
    " where I.SEQUENCIAL_TITULO_PAGAR = :titulo and I.RETORNO is null"
    " order by I.SEQUENCIAL_PAGAMENTO");

// Only from the state the title was listed in, still open.
const QString kSqlBackToPending = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N'"
    " where SEQUENCIAL_TITULO_PAGAR = :titulo and CODIGO_EMPRESA = :empresa and SITUACAO_APROVACAO = :antes"
    " and DATA_BAIXA is null");
// The undo adds a row and deletes none. The id of this "D" row is the mark from which the approval
// queries count steps again, so it must be written together with the change of state.
const QString kSqlUndoneRow = QStringLiteral(
    "insert into QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
    " values (QUIRA_FIN.SQ_TITULO_PAGAR_APROVACAO.NEXTVAL, :titulo, 'D', USER, SYSDATE)");

// The batch that holds the title unanswered; 0 when none.
qint64 unansweredBatch(qint64 title)
{
    const auto q = std::make_unique<Statement>(kSqlUnansweredBatch);
    q->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(title);
    q->Open();
    // When several batches hold the title, the lowest batch number is told, by the query's order.
    return q->IsEmpty() ? 0 : q->Fields[0]->AsLargeInt();
}

} // namespace

std::vector<PendingTitle> approvedTitles(int company)
{
    const auto query = std::make_unique<Statement>(kSqlApprovedTitles);
    db::TQuery &q = *query;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q.Open();
    std::vector<PendingTitle> titles;
    for (q.First(); !q.Eof(); q.Next()) {
        PendingTitle t;
        // The fields are read by position, so this order must follow the select list. `stamps` is
        // not selected here and stays 0.
        t.title = q.Fields[0]->AsLargeInt();
        t.number = q.Fields[1]->AsString();
        t.supplier = q.Fields[2]->AsString();
        t.dueDate = q.Fields[3]->AsDate();
        t.amount = q.Fields[4]->AsCurrency();
        t.state = q.Fields[5]->AsString();
        t.stampedBy = q.Fields[6]->AsString();
        // A title with no step joined keeps an invalid `stampedAt`.
        if (!q.Fields[7]->IsNull())
            t.stampedAt = q.Fields[7]->AsDateTime();
        titles.push_back(t);
    }
    return titles;
}

UndoDone undoApprovals(int company, const std::vector<PendingTitle> &titles)
{
    UndoDone done;
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Host_Base"));
    const std::optional<QString> refused = allOrNone(base, [&] {
        // Both statements are made once and run for each title, with their parameters set anew
        // before each run.
        const auto step = std::make_unique<Statement>(kSqlBackToPending);
        const auto history = std::make_unique<Statement>(kSqlUndoneRow);
        for (const PendingTitle &t : titles) {
            // Read inside the transaction that writes: a batch made meanwhile counts too.
            if (const qint64 batch = unansweredBatch(t.title))
                throw StepRefused{QStringLiteral("O título %1 está no pagamento eletrônico %2, que o banco ainda não"
                                                 " respondeu: a aprovação só pode ser desfeita depois que o banco"
                                                 " responder ou que o título for retirado do pagamento %2.")
                                      .arg(t.title)
                                      .arg(batch)};
            step->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(t.title);
            step->ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
            step->ParamByName(QStringLiteral("antes"))->SetAsString(t.state);
            step->ExecSQL();
            // Listed as "A" and meanwhile undone elsewhere, the title is now "N": the update finds
            // no row and the whole lot is refused.
            if (step->RowsAffected() != 1)
                throw StepRefused{QStringLiteral("O título %1 mudou desde que a lista foi mostrada: foi aprovado,"
                                                 " desfeito ou liquidado por outra estação.")
                                      .arg(t.title)};
            history->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(t.title);
            history->ExecSQL();
            ++done.undone;
        }
    });
    // The count is put back to 0 here: if the third title is refused, `done.undone` already says
    // 2, though both were rolled back.
    if (refused)
        return {0, *refused + QStringLiteral(" Nenhuma aprovação foi desfeita.")};
    return done;
}

} // namespace host
