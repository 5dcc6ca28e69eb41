#pragma once
// Number and date formats of the process (the host runs with Brazilian settings).

#include <QChar>
#include <QString>

namespace vcl {

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};

FormatSettings &formatSettings();

// A number with a fixed count of decimals, with or without thousands separators.
QString formatFixed(double value, int decimals, bool thousands);

} // namespace vcl
