/*
 * Lists the titles awaiting approval and gives chosen ones their next step, a stamp or the
 * approval itself. The number of steps needed comes from the company's parameters and the number
 * given from the listing; together they decide which step is next. For each title the state, the
 * history row and, on approval, the kept destination are written in one transaction, so a refusal
 * at a later title takes all of them back. History rows up to the latest undo do not count,
 * neither as stamps nor as a step the user already gave.
 */
#include "host/approval/title_approval.h"

#include "host/approval/all_or_none.h"

#include "host/approval/kept_destination.h"

#include "host/statement.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <memory>

namespace host {

namespace {

// A step counts from the title's latest undone approval on (a row "D"): before it, the
// title was approved for another destination.
#define QUIRA_SINCE_UNDONE                                                                                             \
    "A.ID_TITULO_PAGAR_APROVACAO > coalesce((select max(D.ID_TITULO_PAGAR_APROVACAO)"                                 \
    " from QUIRA_FIN.TITULO_PAGAR_APROVACAO D where D.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR"            \
    " and D.TIPO = 'D'), 0)"

// Both subqueries look only past the latest "D" row: with a stamp of id 5, an undo of id 8 and a
// stamp of id 9, VISTOS is 1 and the user shown is that of row 9. With no "D" row the bound is 0
// and every stamp counts. A title without a stamp still appears, with nulls for user and time.
const QString kSqlPendingTitles = QStringLiteral(
    "select T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_VENCIMENTO, T.VALOR, T.SITUACAO_APROVACAO,"
    " (select count(*) from QUIRA_FIN.TITULO_PAGAR_APROVACAO A"
    " where A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR and A.TIPO = 'V' and " QUIRA_SINCE_UNDONE ") as VISTOS,"
    " S.USUARIO as USUARIO_VISTO, S.DATA as DATA_VISTO"
    " from QUIRA_FIN.TITULO_PAGAR T"
    " left join QUIRA_FIN.TITULO_PAGAR_APROVACAO S on S.ID_TITULO_PAGAR_APROVACAO = (select max(A.ID_TITULO_PAGAR_APROVACAO)"
    " from QUIRA_FIN.TITULO_PAGAR_APROVACAO A where A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR and A.TIPO = 'V'"
    " and " QUIRA_SINCE_UNDONE ")"
    " left join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " where T.CODIGO_EMPRESA = :empresa and T.DATA_BAIXA is null and T.SITUACAO_APROVACAO in ('N', 'V')"
    " order by T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");

// As the title detail counts them: the largest of the company's parameters, a null one
// counting 1.
const QString kSqlApprovalsNeeded = QStringLiteral(
    "select max(coalesce(QTDE_APROVACAO_FINANCEIRA, 1)) as QTDE from QUIRA_FIN.PARAMETROS where CODIGO_EMPRESA = :empresa");

// The rights query the module's screens ask.
const QString kSqlRights = QStringLiteral(
    "SELECT NVL(quira.pkg_quira.get_NO_INSERT,0) NO_INSERT, NVL(quira.pkg_quira.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(quira.pkg_quira.get_NO_DELETE,0) NO_DELETE from DUAL");

// The step goes only on the state the title was listed in, still open.
const QString kSqlStep = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = :nova"
    " where SEQUENCIAL_TITULO_PAGAR = :titulo and CODIGO_EMPRESA = :empresa and SITUACAO_APROVACAO = :antes"
    " and DATA_BAIXA is null");
// A step the user gave the title already: each step is another user's.
const QString kSqlOwnStep = QStringLiteral(
    "select A.USUARIO, A.DATA from QUIRA_FIN.TITULO_PAGAR_APROVACAO A"
    " where A.SEQUENCIAL_TITULO_PAGAR = :titulo and A.TIPO in ('V', 'A') and A.USUARIO = USER and " QUIRA_SINCE_UNDONE
    " order by A.ID_TITULO_PAGAR_APROVACAO desc");
// The user is the database's own USER, the same value the query for the user's earlier step
// compares with, so the two must stay alike.
const QString kSqlHistory = QStringLiteral(
    "insert into QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
    " values (QUIRA_FIN.SQ_TITULO_PAGAR_APROVACAO.NEXTVAL, :titulo, :tipo, USER, SYSDATE)");

#undef QUIRA_SINCE_UNDONE

} // namespace

std::vector<PendingTitle> pendingTitles(int company)
{
    const auto query = std::make_unique<Statement>(kSqlPendingTitles);
    db::TQuery &q = *query;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q.Open();
    std::vector<PendingTitle> titles;
    // The braces fill PendingTitle member by member, so the order here must follow its
    // declaration, while the column names free it from the order of the select list.
    for (q.First(); !q.Eof(); q.Next())
        titles.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt(),
                          q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                          q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                          q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDate(),
                          q.FieldByName(QStringLiteral("VALOR"))->AsCurrency(),
                          q.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString(),
                          q.FieldByName(QStringLiteral("VISTOS"))->AsInteger(),
                          q.FieldByName(QStringLiteral("USUARIO_VISTO"))->AsString(),
                          q.FieldByName(QStringLiteral("DATA_VISTO"))->AsDateTime()});
    return titles;
}

int approvalsNeeded(int company)
{
    const auto q = std::make_unique<Statement>(kSqlApprovalsNeeded);
    q->ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q->Open();
    // An aggregate without grouping gives one row even for a company with no parameters, so there
    // is no test for an empty result. A stored 0 or less still asks for one approval.
    return std::max(1, q->FieldByName(QStringLiteral("QTDE"))->AsInteger());
}

bool approvalDenied()
{
    const auto q = std::make_unique<Statement>(kSqlRights);
    q->Open();
    const db::TField *update = q->FieldByName(QStringLiteral("NO_UPDATE"));
    // Only the value 1 denies; any other lets the user go on.
    return !update->IsNull() && update->AsInteger() == 1;
}

QString stampText(const QString &user, const QDateTime &when)
{
    return QStringLiteral("%1 em %2").arg(user, when.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

namespace {

// The step the user already gave the title, as the refusal names it; empty when none.
QString ownStep(qint64 title)
{
    // The newest step comes first in the query, so the one row read here is the user's latest.
    const auto q = std::make_unique<Statement>(kSqlOwnStep);
    q->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(title);
    q->Open();
    if (q->IsEmpty())
        return {};
    // This text is never empty, as it holds at least " em ", so the caller can take an empty
    // string to mean that the user gave no step.
    return stampText(q->FieldByName(QStringLiteral("USUARIO"))->AsString(),
                     q->FieldByName(QStringLiteral("DATA"))->AsDateTime());
}

} // namespace

ApprovalDone approveTitles(int company, const std::vector<PendingTitle> &titles)
{
    ApprovalDone done;
    // Read once, before the transaction, so that all titles of one call are measured against the
    // same number.
    const int needed = approvalsNeeded(company);
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Host_Base"));
    const std::optional<QString> refused = allOrNone(base, [&] {
        const auto step = std::make_unique<Statement>(kSqlStep);
        const auto history = std::make_unique<Statement>(kSqlHistory);
        for (const PendingTitle &t : titles) {
            // Every stamp but the last approval: with two approvals, one stamp and then the approval.
            const bool approves = t.stamps + 1 >= needed;
            // With three approvals needed, a title listed with 0 or 1 stamps gets "V" and one
            // listed with 2 gets "A". With one needed, the first step is already the approval.
            const QString kind = approves ? QStringLiteral("A") : QStringLiteral("V");
            step->ParamByName(QStringLiteral("nova"))->SetAsString(kind);
            step->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(t.title);
            step->ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
            // The state as listed, not as it is now: this is what lets the update miss a title
            // that has since left that state.
            step->ParamByName(QStringLiteral("antes"))->SetAsString(t.state);
            // Read inside the transaction that writes: a stamp given meanwhile at another
            // station by the same user counts too.
            if (const QString given = ownStep(t.title); !given.isEmpty())
                throw StepRefused{QStringLiteral("O título %1 já foi vistado por %2: o passo seguinte da aprovação é"
                                                 " dado por outro usuário.")
                                      .arg(t.title)
                                      .arg(given)};
            step->ExecSQL();
            // A title listed as "N" and since approved or settled elsewhere matches no row. The
            // exception then leaves the transaction, and the steps of the titles before it go back
            // too.
            if (step->RowsAffected() != 1)
                throw StepRefused{QStringLiteral("O título %1 mudou desde que a lista foi mostrada: foi aprovado, vistado"
                                                 " ou liquidado por outra estação.")
                                      .arg(t.title)};
            // Written only after the user's earlier step was looked for; the other way round, this
            // very row would be found and the title refused. For the same reason a title passed
            // twice in one call is refused the second time.
            history->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(t.title);
            history->ParamByName(QStringLiteral("tipo"))->SetAsString(kind);
            history->ExecSQL();
            // What the rows say now is what the approval approves: the writers send it.
            if (approves)
                keepDestination(t.title, KeepWhen::Approved);
            // The condition picks the counter to raise, so each title adds to one of the two.
            ++(approves ? done.approved : done.stamped);
        }
    });
    // The counts in `done` may include titles that were rolled back, so they are dropped and zeros
    // returned with the reason.
    if (refused)
        return {0, 0, *refused + QStringLiteral(" Nenhum título foi aprovado.")};
    return done;
}

} // namespace host
