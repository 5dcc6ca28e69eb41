#include "host/returns/return_answers.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <map>
#include <optional>

namespace host {

namespace {

// What each verdict of the grid asks of processing. An item the file answers more than
// once is decided by the answer of lowest rank: a money fact stands over any other word
// of the same file (the money sent back, then the payment), a refusal over nothing else.
// A row the reader marked as not deciding its item, or as answering again one an earlier
// return confirmed, is passed over.
struct VerdictRule {
    const char *situacao;
    AnswerKind kind;
    int rank;
    bool decides = true;
};
constexpr VerdictRule kVerdicts[] = {
    {"DEVOLVIDO", AnswerKind::Returned, 0}, {"OK", AnswerKind::Paid, 1},
    {"BLOQUEADO", AnswerKind::Pending, 2},  {"A CONFERIR", AnswerKind::Pending, 2},
    {"REJEITADO", AnswerKind::Refused, 3},  {"RESPONDIDO DE NOVO", AnswerKind::Pending, 9, false},
    {"JÁ CONFIRMADO", AnswerKind::Pending, 9, false},
};
// Scheduled, or answered without a verdict; any word no rule knows records nothing either.
constexpr VerdictRule kNoVerdict{"", AnswerKind::Pending, 4};
constexpr VerdictRule kUnknownVerdict{"", AnswerKind::Pending, 2};

const VerdictRule &ruleFor(const QString &situacao)
{
    if (situacao.isEmpty())
        return kNoVerdict;
    for (const VerdictRule &rule : kVerdicts)
        if (situacao == QLatin1String(rule.situacao))
            return rule;
    return kUnknownVerdict;
}

QString text(db::TDataSet &grid, const char *column)
{
    const db::TField *field = grid.FindField(QLatin1String(column));
    return field ? field->AsString().trimmed() : QString();
}

// The row's answer; nullopt for a row that does not decide its item.
std::optional<ItemAnswer> answerOf(db::TDataSet &grid, bool scheduling)
{
    const VerdictRule &rule = ruleFor(text(grid, "SITUACAO"));
    if (!rule.decides)
        return std::nullopt;
    ItemAnswer a{rule.kind, rule.rank};
    a.transfer = text(grid, "TIPO") == QLatin1String("T");
    QString digits;
    for (const QChar c : text(grid, "NUMERO_PAGAMENTO"))
        if (c.isDigit())
            digits += c;
    a.item = digits.size() <= 18 ? digits.toLongLong() : 0;
    a.modality = grid.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsLargeInt();
    const db::TField *date = grid.FieldByName(QStringLiteral("DATA_PAGAMENTO"));
    if (!date->IsNull())
        a.date = date->AsDate();
    a.amount = grid.FieldByName(QStringLiteral("VALOR_PAGAMENTO"))->AsFloat();
    a.reference = text(grid, "REFERENCIA_BANCO");
    if (a.kind != AnswerKind::Paid)
        return a;
    // An item the bank only scheduled is not paid yet, whatever its row says.
    if (grid.FieldByName(QStringLiteral("AGENDAMENTO"))->AsInteger() == 1 || scheduling) {
        a.kind = kNoVerdict.kind;
        a.rank = kNoVerdict.rank;
    } else if (!a.date.isValid() || a.amount <= 0) {
        // Said paid without the day or the amount: neither settled nor freed, as an answer
        // to be checked.
        a.kind = kUnknownVerdict.kind;
        a.rank = kUnknownVerdict.rank;
    }
    return a;
}

} // namespace

// The grid walked without moving it.
std::vector<ItemAnswer> decidingAnswers(db::TDataSet &grid, bool scheduling, int &unidentified)
{
    std::map<std::pair<bool, qint64>, ItemAnswer> items;
    const bool pending = grid.ControlsNotifyPending();
    grid.DisableControls();
    const db::TBookmark at = grid.GetBookmark();
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const std::optional<ItemAnswer> a = answerOf(grid, scheduling);
        if (!a)
            continue;
        if (a->item <= 0) {
            ++unidentified;
            continue;
        }
        const auto [place, added] = items.try_emplace({a->transfer, a->item}, *a);
        if (!added && a->rank < place->second.rank)
            place->second = *a;
    }
    if (grid.BookmarkValid(at))
        grid.GotoBookmark(at);
    grid.EnableControlsAfterWalk(pending);
    std::vector<ItemAnswer> answers;
    for (auto &[key, a] : items)
        answers.push_back(a);
    return answers;
}

} // namespace host
