/*
 * Turns a row that a reader has filled into a Said, ranked by how strongly it settles its item,
 * and judges one answer against the one that decides. saidOf reads the cells into plain values;
 * beside compares two such values and touches no row. Both go by the situação constants, so one
 * that is missing from kRanks leaves an unscheduled row at rank 0, which beside takes as agreeing
 * with anything.
 */
#include "src/returns/item_answers.h"

#include "src/returns/verdict.h"

#include <QDate>

namespace quira::returns {

namespace {

// The stronger an answer, the higher; see the header. An item an earlier return confirmed
// stays so unless the money comes back.
struct Rank {
    const QString &situacao;
    int rank;
    const char *says;
};

const Rank kRanks[] = {
    {kSituacaoDevolvido, 7, "devolvida pelo banco"},
    {kSituacaoJaConfirmado, 6, "já confirmada por um retorno anterior"},
    {kSituacaoOk, 5, "paga"},
    {kSituacaoAConferir, 4, "com uma resposta a conferir"},
    {kSituacaoBloqueado, 3, "bloqueada à espera da autorização da empresa"},
    {kSituacaoRejeitado, 1, "recusada"},
};
// Between a refusal (1) and a block (3). It stands apart from kRanks because a scheduling is known
// by its AGENDAMENTO cell, not by a situação.
constexpr int kScheduledRank = 2;

QString text(const ReturnRow &row, Column column)
{
    const auto &cell = row.cell(column);
    return cell ? cell->toString().trimmed() : QString();
}

QString codesOf(const ReturnRow &row)
{
    QStringList codes;
    for (int i = 0; i < 5; ++i)
        if (const QString code = text(row, Column(int(Column::IR1) + i)); !code.isEmpty())
            codes << code;
    return codes.join(' ');
}

} // namespace

Said saidOf(const ReturnRow &row, int line)
{
    Said said;
    said.line = line;
    said.situacao = text(row, Column::SITUACAO);
    said.reference = text(row, Column::REFERENCIA_BANCO);
    said.note = text(row, Column::AVISO);
    said.scheduled = row.cell(Column::AGENDAMENTO) && row.cell(Column::AGENDAMENTO)->toInt() == 1;
    const auto &date = row.cell(Column::DATA_PAGAMENTO);
    if (date && date->toDate().isValid())
        said.paidOn = date->toDate().toString("dd/MM/yyyy");
    QString says = "sem dizer se foi paga, agendada ou recusada";
    if (said.scheduled) {
        said.rank = kScheduledRank;
        says = "agendada";
    }
    // Runs after the scheduling test, so a situação found here replaces its rank and words: a row
    // both scheduled and blocked ends with rank 3, not 2.
    for (const Rank &rank : kRanks) {
        if (said.situacao == rank.situacao) {
            said.rank = rank.rank;
            says = QString::fromUtf8(rank.says);
        }
    }
    if (said.situacao == kSituacaoOk && !said.paidOn.isEmpty())
        says += " em " + said.paidOn;
    const QString codes = codesOf(row);
    said.says = codes.isEmpty() ? says : QString("%1 (%2)").arg(says, codes);
    return said;
}

Beside beside(const Said &deciding, const Said &other)
{
    if (other.rank == 0)
        return Beside::Agrees;
    // It takes two different references to tell two sendings apart; when either is missing, the
    // answers count as one sending.
    const bool otherSending = !deciding.reference.isEmpty() && !other.reference.isEmpty()
                              && deciding.reference != other.reference;
    if (deciding.situacao == kSituacaoDevolvido)
        return other.situacao == kSituacaoOk ? Beside::CameBack : Beside::Agrees;
    if (deciding.situacao == kSituacaoOk) {
        if (other.situacao == kSituacaoOk)
            return otherSending ? Beside::Conflicts : Beside::Agrees;
        if (other.scheduled || other.situacao == kSituacaoBloqueado)
            return otherSending ? Beside::SecondSending : Beside::Agrees;
    }
    // Exactly one refusal is a contradiction: scheduled beside refused conflicts, refused beside
    // refused agrees.
    const bool oneRefuses = (deciding.situacao == kSituacaoRejeitado) != (other.situacao == kSituacaoRejeitado);
    return oneRefuses ? Beside::Conflicts : Beside::Agrees;
}

} // namespace quira::returns
