/*
 * Turns one bank answer into a change of its item's state, by one path for transfers and another
 * for titles' items. The SQL conditions carry the state rules: an update that finds the item in
 * another state changes no row, and that is reported as Already. No transaction is opened here, so
 * the caller must hold one and undo it on an exception.
 */
#include "host/returns/answer_recording.h"

#include "host/returns/processing_statements.h"
#include "host/returns/title_settlement.h"

namespace host {

using processing::run;
using processing::setKey;

namespace {

// The null test lets a refusal touch only an unanswered item, so it cannot overwrite a payment.
const QString kSqlRefuse = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'R' where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and RETORNO is null");
const QString kSqlSentBackUnpaid = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'D' where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and RETORNO is null");
// A transfer of a batch written to a file, from the state `antes` ("-" unanswered).
const QString kSqlTransfer = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA set RETORNO = :retorno,"
    " REFERENCIA_BANCO = case when :retorno = 'O' then :referencia else REFERENCIA_BANCO end"
    " where ID_ITEM_PAGAMENTO_TRANSF = :item and coalesce(RETORNO, '-') = :antes"
    " and exists (select 1 from QUIRA_FIN.PAGAMENTO_ELETRONICO P"
    " where P.SEQUENCIAL_PAGAMENTO = QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA.SEQUENCIAL_PAGAMENTO"
    " and P.NOME_ARQUIVO is not null)");

Recorded changed(bool done, Recorded what) { return done ? what : Recorded::Already; }

// True when the update changed a row, false when the item was already answered.
bool marked(const QString &sql, qint64 item)
{
    return run(sql, [&](Statement &q) { setKey(q, "item", item); }) > 0;
}

Recorded recordElectronic(const ItemAnswer &a)
{
    const std::optional<SentItem> item = sentItem(a.item);
    // Modalities are compared only when both sides give one, as 0 means unknown. A mismatch
    // suggests another item's key, so nothing is recorded.
    if (!item || (a.modality != 0 && item->modality != 0 && a.modality != item->modality))
        return Recorded::Nothing;
    switch (a.kind) {
    case AnswerKind::Paid:
        return changed(settle(*item, a.date, a.amount, a.reference), Recorded::Settled);
    case AnswerKind::Refused:
        return changed(marked(kSqlRefuse, a.item), Recorded::Refused);
    case AnswerKind::Returned:
        // Sent back before it was ever recorded paid: nothing to take back.
        return changed(item->retorno.isEmpty() ? marked(kSqlSentBackUnpaid, a.item) : giveBack(*item),
                       Recorded::Returned);
    case AnswerKind::Pending:
        break;
    }
    return Recorded::Nothing;
}

Recorded recordTransfer(const ItemAnswer &a)
{
    if (a.kind == AnswerKind::Pending)
        return Recorded::Nothing;
    const bool confirmed = a.kind == AnswerKind::Paid;
    const bool returned = a.kind == AnswerKind::Returned;
    const QString to = confirmed ? QStringLiteral("O") : returned ? QStringLiteral("D") : QStringLiteral("R");
    // Tries the move from one state and tells whether a row changed; the state is part of the
    // condition, so test and change are one statement.
    const auto moved = [&](const char *from) {
        return run(kSqlTransfer, [&](Statement &q) {
                   q.ParamByName(QStringLiteral("retorno"))->SetAsString(to);
                   q.ParamByName(QStringLiteral("referencia"))->SetAsString(a.reference.left(20));
                   setKey(q, "item", a.item);
                   q.ParamByName(QStringLiteral("antes"))->SetAsString(QLatin1String(from));
               }) > 0;
    };
    // Stops at the first move that succeeds. A payment of a refused transfer fails from "-", then
    // succeeds from "R"; a refusal of a paid one has no second try and ends as Already.
    const bool done = moved("-") || (confirmed && moved("R")) || (returned && moved("O"));
    return changed(done, confirmed ? Recorded::Transfer : returned ? Recorded::Returned : Recorded::Refused);
}

} // namespace

Recorded recordAnswer(const ItemAnswer &answer)
{
    return answer.transfer ? recordTransfer(answer) : recordElectronic(answer);
}

} // namespace host
