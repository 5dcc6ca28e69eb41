#pragma once
// A row's verdict and how it lands in the grid: "OK" with the payment date, "REJEITADO"
// without one, or scheduled only, which carries neither the paid state nor a payment
// date and says so in AGENDAMENTO.

#include "src/returns/return_row.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace quira::returns {

enum class Verdict { None, Ok, Scheduled, Rejected };

// `paymentDate` is asked only for "OK"; a date that does not convert ends the read there.
void applyVerdict(ReturnRow &row, Verdict verdict, const std::function<QDate()> &paymentDate);

bool anyCode(const QStringList &codes, const QString &code);

} // namespace quira::returns
