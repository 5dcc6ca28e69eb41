/*
 * Keeps one short date format in the platform's notation and translates it to Qt's at each
 * conversion, so writing and reading dates both follow the latest setShortDateFormat.
 */
#include "src/common/formats.h"

#include <QLocale>

namespace quira::common {

namespace {

// The platform writes months as "mm" (minutes are "nn"); Qt writes them "MM".
QString toQtFormat(const QString &format)
{
    QString qt = format;
    qt.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return qt;
}

QString fromQtFormat(const QString &format)
{
    QString platform = format;
    platform.replace(QStringLiteral("MM"), QStringLiteral("mm"));
    platform.replace(QStringLiteral("M"), QStringLiteral("m"));
    return platform;
}

QString &shortDateFormat()
{
    // The system locale is read on first use; after that the static keeps its value, and the
    // returned reference lets the setter overwrite it.
    static QString format = fromQtFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    return format;
}

} // namespace

QString ShortDateFormat()
{
    return shortDateFormat();
}

void setShortDateFormat(const QString &format)
{
    shortDateFormat() = format;
}

QString DateToStr(const QDate &date)
{
    return date.toString(toQtFormat(shortDateFormat()));
}

QDate StrToDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), toQtFormat(shortDateFormat()));
}

} // namespace quira::common
