/*
 * Runs a whole return through recordAnswer in one transaction, counts the outcomes and words them
 * for the clerk. The answers are gathered from the grid first, then recorded one by one; an
 * exception undoes them all and leaves only the failure text in the result.
 */
#include "host/returns/return_processing.h"

#include "host/returns/answer_recording.h"
#include "host/returns/return_screen.h"

#include "platform/db/database.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QStringList>
#include <stdexcept>

namespace host {

namespace {

// Only 1 takes the singular, so zero reads "0 pagamentos baixados".
QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// Where each outcome of an item is counted, in the order of Recorded.
int ReturnProcessing::*const kCounters[] = {&ReturnProcessing::settled,   &ReturnProcessing::refused,
                                            &ReturnProcessing::returned,  &ReturnProcessing::transfers,
                                            &ReturnProcessing::pending,   &ReturnProcessing::already};

} // namespace

// The order of the tests matters: a failure hides the counts, and a return that recorded nothing
// new gets its own sentence. Two settled and one refused give "Retorno processado: 2 pagamentos
// baixados, 1 recusado, que pode ir em novo lote."
QString ReturnProcessing::message() const
{
    if (!failure.isEmpty())
        return QStringLiteral("O retorno não foi processado: %1. Nada foi gravado.").arg(failure);
    if (recorded() == 0 && already > 0)
        return QStringLiteral("Este retorno já foi processado: %1, e nada foi gravado de novo.")
            .arg(counted(already, "item já respondido", "itens já respondidos"));
    QStringList parts;
    parts << counted(settled, "pagamento baixado", "pagamentos baixados");
    if (refused)
        parts << counted(refused, "recusado, que pode ir em novo lote", "recusados, que podem ir em novo lote");
    if (returned)
        parts << counted(returned, "devolvido pelo banco, com o título reaberto", "devolvidos pelo banco, com os títulos reabertos");
    if (transfers)
        parts << counted(transfers, "transferência confirmada", "transferências confirmadas");
    if (pending)
        parts << counted(pending, "sem baixa (agendado, bloqueado, a conferir ou sem resposta)",
                         "sem baixa (agendados, bloqueados, a conferir ou sem resposta)");
    if (already)
        parts << counted(already, "já processado antes, nada gravado de novo", "já processados antes, nada gravado de novo");
    return QStringLiteral("Retorno processado: %1.").arg(parts.join(QStringLiteral(", ")));
}

ReturnProcessing processReturn(db::TDataSet &grid, bool scheduling)
{
    ReturnProcessing done;
    // Rows that name no item are counted straight into pending, before the outcomes are added.
    const std::vector<ItemAnswer> answers = decidingAnswers(grid, scheduling, done.pending);
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Host_Base"));
    // One transaction, taken for writing before the first item is read: another station
    // processing the same file waits for it and then finds every answer recorded.
    try {
        base.StartTransaction();
        // The outcome's number picks the counter, so Recorded and kCounters must keep the same
        // order: Nothing is 4 and adds to pending.
        for (const ItemAnswer &a : answers)
            ++(done.*kCounters[int(recordAnswer(a))]);
        base.Commit();
    } catch (const std::exception &e) {
        // The exception may come from StartTransaction itself, when there is nothing to roll back.
        if (base.InTransaction())
            base.Rollback();
        // The counts describe changes that were just undone, so they are reset before the reason
        // is stored.
        done = {};
        done.failure = QString::fromUtf8(e.what());
    }
    return done;
}

void processOnScreen(ReturnScreen &screen)
{
    const ReturnProcessing done = processReturn(screen.grid(), screen.form().TipoConfirmacao == 1);
    // After a failure the button stays on, so the clerk can try again.
    if (done.failure.isEmpty())
        screen.form().b_processa->setEnabled(false);
    vcl::MessageDlg(done.message(), done.failure.isEmpty() ? vcl::MsgType::Information : vcl::MsgType::Error,
                    vcl::mbOK);
}

} // namespace host
