#include "src/returns/verdict.h"

namespace quira::returns {

void applyVerdict(ReturnRow &row, Verdict verdict, const std::function<QDate()> &paymentDate)
{
    switch (verdict) {
    case Verdict::None:
        row.set(Column::AGENDAMENTO, 0);
        return;
    case Verdict::Ok:
        row.set(Column::SITUACAO, "OK");
        row.set(Column::DATA_PAGAMENTO, paymentDate());
        row.set(Column::AGENDAMENTO, 0);
        return;
    case Verdict::Scheduled:
        row.clear(Column::DATA_PAGAMENTO);
        row.set(Column::AGENDAMENTO, 1);
        return;
    case Verdict::Rejected:
        row.set(Column::SITUACAO, "REJEITADO");
        row.clear(Column::DATA_PAGAMENTO);
        row.set(Column::AGENDAMENTO, 0);
        return;
    }
}

bool anyCode(const QStringList &codes, const QString &code)
{
    return codes.contains(code);
}

} // namespace quira::returns
