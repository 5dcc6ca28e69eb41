#pragma once
// Installation settings: the database role's password and the account of a connection
// the module makes by itself. They live in an INI file of the installation, never in
// code, logs or messages.
//
// File: $QUIRA_SETTINGS when set, else the user's QUIRA/quirafin.ini (QSettings, INI).
//   [database]
//   serverName=...
//   userName=...
//   password=...
//   rolePassword=...
//   [PixItau]
//   URLAutenticacao=... URLPix=... URLSandbox=... ArquivoCA=... SenhaChavePrivada=...
//   [impressora]
//   LPT1=cups:FILA   PRN=dispositivo:/dev/usb/lp0   LPT1=pasta:/some/folder

#include <QMap>
#include <QString>

namespace quira::shell {

class InstallationSettings {
public:
    static QString filePath();

    static QString serverName();
    static QString userName();
    static QString password();
    static QString rolePassword();
    // The printer ports' targets: port name -> "cups:FILA", "dispositivo:...", "pasta:...".
    static QMap<QString, QString> printerPorts();

private:
    static QString value(const char *key);
};

} // namespace quira::shell
