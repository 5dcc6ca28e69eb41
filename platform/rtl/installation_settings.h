#pragma once
// The installation's INI file, which the module, its collection engine and the host all
// read: the file QUIRA_SETTINGS names, else the user's QUIRA/quirafin.ini.

#include <QString>

namespace rtl {

QString InstallationSettingsFile();

} // namespace rtl
