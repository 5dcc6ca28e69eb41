#include "platform/rtl/installation_settings.h"

#include <QSettings>

namespace rtl {

QString InstallationSettingsFile()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRA_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QUIRA"), QStringLiteral("quirafin"))
        .fileName();
}

} // namespace rtl
