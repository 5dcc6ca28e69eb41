/*
 * Reads the installation's INI file, opening it for each request and keeping no value here between
 * calls. The database getters share value(), which adds the group name; a missing key gives an
 * empty text, so callers must handle that.
 */
#include "src/shell/settings.h"

#include "platform/rtl/installation_settings.h"

#include <QSettings>

namespace quira::shell {

QString InstallationSettings::filePath()
{
    return rtl::InstallationSettingsFile();
}

QString InstallationSettings::value(const char *key)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("database/") + QLatin1String(key)).toString();
}

QString InstallationSettings::serverName() { return value("serverName"); }
QString InstallationSettings::userName() { return value("userName"); }
QString InstallationSettings::password() { return value("password"); }
QString InstallationSettings::rolePassword() { return value("rolePassword"); }

QMap<QString, QString> InstallationSettings::printerPorts()
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("impressora"));
    QMap<QString, QString> ports;
    // Port names are stored in upper case, so lpt1 in the file is found as LPT1.
    for (const QString &port : settings.childKeys())
        ports.insert(port.toUpper(), settings.value(port).toString());
    return ports;
}

} // namespace quira::shell
