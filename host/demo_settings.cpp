/*
 * Gives an installation without a role password a random one: the INI file is read first, and only
 * an empty value leads to generating and storing a password.
 */
#include "host/demo_settings.h"

#include "host/window_place.h"

#include "platform/rtl/installation_settings.h"

#include <QRandomGenerator>
#include <QSettings>

namespace host {

namespace {

const QString kRolePassword = QStringLiteral("database/rolePassword");

// Letters and digits only, a letter first: a password the role statement takes as it is.
QString randomPassword()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static const char digits[] = "0123456789";
    QRandomGenerator &random = *QRandomGenerator::system();
    QString password{QLatin1Char(letters[random.bounded(52)])};
    for (int i = 0; i < 23; ++i) {
        // n runs from 0 to 61: 0 to 51 pick a letter and 52 to 61 a digit, so 51 gives z and 52
        // gives 0.
        const quint32 n = random.bounded(62);
        password += QLatin1Char(n < 52 ? letters[n] : digits[n - 52]);
    }
    return password;
}

} // namespace

void ensureDemoRolePassword()
{
    QSettings settings(installationSettingsFile(), QSettings::IniFormat);
    if (!settings.value(kRolePassword).toString().isEmpty())
        return;
    // Must stay ahead of setValue, so that the password is not stored before this call.
    rtl::KeepSettingsFilePrivate(installationSettingsFile());
    settings.setValue(kRolePassword, randomPassword());
    settings.sync();
}

} // namespace host
