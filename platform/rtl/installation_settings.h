#pragma once
// The installation's INI file, which the module, its collection engine and the host all
// read: the file QUIRA_SETTINGS names, else the user's QUIRA/quirafin.ini.

#include <QString>

namespace rtl {

QString InstallationSettingsFile();

// The file holds secrets (the database role's password, the Pix client's secret): before
// a program writes into it, it is made readable and writable by its user alone, created
// so (with its folder) when missing, narrowed when it stands. Other files a program makes
// keep the user's umask.
void KeepSettingsFilePrivate(const QString &file);

} // namespace rtl
