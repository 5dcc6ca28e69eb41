#pragma once
// Where a company's database lives when it is on a PostgreSQL server rather than in the
// embedded engine's file: the setting "postgresql://host:port/database?user=NAME" of the
// installation's INI file or of `--database`. The address never carries the password (it
// would end up in a command line, a shell's history or a log); that comes from the
// installation's settings file, readable by its owner alone, or from the server's own
// password file (~/.pgpass). A server that is not on this machine is reached only over
// TLS whose certificate names it (sslmode=verify-full).

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace db {

struct ServerAddress {
    QString host;      // a name, an address, or the folder of the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString sslMode;       // empty: the client's default (on this machine only)
    QString sslRootCert;   // the certificate authorities that vouch for the server

    // The server is this machine: its Unix socket, or the loopback.
    bool OnThisMachine() const;
    // The client library's keyword-value pairs; there is no password among them.
    std::vector<std::pair<QByteArray, QByteArray>> Keywords() const;
    // The address as a message names it: host, port and database, no user's secret.
    QString Shown() const;
};

// Whether the database setting names a server rather than a file.
bool IsServerAddress(const QString &setting);

// Raises EDatabaseError, in Portuguese and naming what is wrong, for an address with a
// password, a setting it does not know, or a weaker TLS than verify-full towards a server
// that is not on this machine.
ServerAddress ParseServerAddress(const QString &setting);

// The server password of the installation's settings file (its [database] section's
// serverPassword); empty when it holds none. Raises EDatabaseError when the file holds a
// password and anyone but its owner may read it.
QString ServerPasswordFromSettings(const QString &settingsFile);

} // namespace db
