/*
 * Locates the settings file and closes it to other users. KeepSettingsFilePrivate has to run
 * before the secrets are written, as it does not write them itself.
 */
#include "platform/rtl/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

QString InstallationSettingsFile()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRA_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QUIRA"), QStringLiteral("quirafin"))
        .fileName();
}

void KeepSettingsFilePrivate(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray name = QFile::encodeName(file);
    // O_EXCL with mode 0600 creates the file already private; if it exists, the open fails and its
    // mode is narrowed below.
    const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) {
        ::close(made);
        return;
    }
    struct stat found {};
    // Only group and other bits are dropped: 0644 becomes 0600.
    if (::stat(name.constData(), &found) == 0 && S_ISREG(found.st_mode) && (found.st_mode & 077) != 0)
        (void)::chmod(name.constData(), found.st_mode & 0700);
}

} // namespace rtl
