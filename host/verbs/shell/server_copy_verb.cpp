// "copia-servidor": moves a company from its database file to an empty database on a
// server, rows and sequences as they stand; the file is only read.

#include "host/host_session.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/window_place.h"

#include "platform/db/server_address.h"
#include "platform/oracle/server_copy.h"

#include <QTextStream>

namespace {

// Both checks on the target come before the source check, and all three before the copy, so a
// refused command line copies nothing.
int runServerCopy(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QStringLiteral("uso: quira-host --database ARQUIVO copia-servidor postgresql://..."), {});
    // refuse does not return, so front() below is reached only with exactly one positional
    // argument; with none it would read an empty list.
    if (line.positional().size() != 1)
        line.refuse();
    const QString address = line.positional().front();
    if (!db::IsServerAddress(address))
        line.refuse(QStringLiteral("%1 não é o endereço de um banco de dados num servidor (postgresql://...).").arg(address));
    if (db::IsServerAddress(options.databasePath))
        line.refuse(QStringLiteral("A cópia parte de um arquivo de banco de dados (--database ARQUIVO), não de um servidor."));
    // Parsed only for the closing message; the copy gets the address text as typed.
    const db::ServerAddress server = db::ParseServerAddress(address);
    // The password argument comes from the installation's settings file. If this call throws, the
    // success message is not printed.
    ora::CopyToServer(options.databasePath, address, host::HostSession::schemaFolder(),
                      db::ServerPasswordFromSettings(host::installationSettingsFile()));
    QTextStream(stdout) << "Banco de dados " << options.databasePath << " copiado para " << server.Shown() << ".\n";
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("copia-servidor", "copia-servidor postgresql://...",
                "copia o banco de dados (--database ARQUIVO) para um banco vazio num servidor PostgreSQL", runServerCopy);
