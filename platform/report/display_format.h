#pragma once
// Text of a value as a report prints it: numbers through display masks such as
// "#,##0.00" or "###,###,##0.00;-###,###,##0.00", dates through masks such as
// "dd/mm/yyyy hh:nn", with the Brazilian separators (thousands "." and decimals ",").

#include "platform/rtl/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

// Sections "positive;negative;zero"; 0 and # digit places, "." the decimal point,
// "," anywhere in the whole part turns thousands grouping on, quoted or other characters
// print as they stand. Rounds half away from zero. An empty mask gives plain text.
QString formatNumber(rtl::Currency value, const QString &mask);

// d dd m mm yy yyyy h hh n nn s ss ("mm" right after an hour means minutes);
// quoted text prints as it stands.
QString formatDateTime(const QDateTime &value, const QString &mask);

// A value of any kind a data source holds, through `mask` when one is given. Null is
// empty text; dates print "dd/mm/yyyy" (with the time when there is one).
QString displayText(const QVariant &value, const QString &mask = QString());

// A value as an exact amount, for sums; null and unreadable text give nothing.
std::optional<rtl::Currency> toCurrency(const QVariant &value);

} // namespace report
