/*
 * Writes a verdict into the three columns that carry it: SITUACAO, DATA_PAGAMENTO and AGENDAMENTO.
 * Readers call applyVerdict on a filled row before adding it to the grid, and only Ok asks for a
 * payment date.
 */
#include "src/returns/verdict.h"

namespace quira::returns {

namespace {

// The payment date is cleared in each case, so a row with one of these states cannot show a date.
void setState(ReturnRow &row, const QString &situacao, int agendamento)
{
    if (situacao.isEmpty())
        row.clear(Column::SITUACAO);
    else
        row.set(Column::SITUACAO, situacao);
    row.clear(Column::DATA_PAGAMENTO);
    row.set(Column::AGENDAMENTO, agendamento);
}

} // namespace

void applyVerdict(ReturnRow &row, Verdict verdict, const std::function<QDate()> &paymentDate)
{
    switch (verdict) {
    // SITUACAO and DATA_PAGAMENTO are not touched and keep what the row already holds.
    case Verdict::None:
        row.set(Column::AGENDAMENTO, 0);
        return;
    case Verdict::Ok:
        row.set(Column::SITUACAO, kSituacaoOk);
        row.set(Column::DATA_PAGAMENTO, paymentDate());
        row.set(Column::AGENDAMENTO, 0);
        return;
    case Verdict::Scheduled:
        row.clear(Column::DATA_PAGAMENTO);
        row.set(Column::AGENDAMENTO, 1);
        return;
    case Verdict::Rejected:
        setState(row, kSituacaoRejeitado, 0);
        return;
    case Verdict::Blocked:
        setState(row, kSituacaoBloqueado, 0);
        return;
    case Verdict::Returned:
        setState(row, kSituacaoDevolvido, 0);
        return;
    case Verdict::ToCheck:
        setState(row, kSituacaoAConferir, 0);
        return;
    case Verdict::AlreadyConfirmed:
        setState(row, kSituacaoJaConfirmado, 0);
        return;
    }
}

void markAnsweredAgain(ReturnRow &row) { setState(row, kSituacaoRespondidoDeNovo, 0); }

// Compares whole codes: "000" does not count as "00".
bool anyCode(const QStringList &codes, const QString &code)
{
    return codes.contains(code);
}

} // namespace quira::returns
