#pragma once
// The process's short date format. The library's start-up sets it to "dd/mm/yyyy" and
// nothing changes it afterwards: the remittance writers cut day and month out of date
// texts by position and rely on it.

#include <QDate>
#include <QString>

namespace quira::common {

// In the platform's notation ("dd/mm/yyyy").
QString ShortDateFormat();
void setShortDateFormat(const QString &format);

QString DateToStr(const QDate &date);
// An invalid date when the text does not match the format.
QDate StrToDate(const QString &text);

} // namespace quira::common
