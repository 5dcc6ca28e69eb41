#pragma once
// The process's number and date formats, as the Brazilian workstation had them: the
// short date "dd/MM/yyyy" and the comma as decimal separator. Field and parameter texts
// follow them; reading a number from text accepts either separator.

#include <QChar>
#include <QString>

namespace db {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
};

FormatSettings &ProcessFormat();

} // namespace db
