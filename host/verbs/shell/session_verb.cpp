// "sessao": what the ERP does at start-up, without the window: opens (or creates) its
// database, leaves the hand-over rows, loads the library, calls DBSync, tells what the
// module took over, then LibExit and unload.

#include "host/host_session.h"
#include "host/verb.h"
#include "host/verb_session.h"
#include "host/verb_args.h"

#include <QTextStream>

namespace {

int runSession(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QStringLiteral("uso: quira-host sessao"), {});
    if (!line.positional().isEmpty())
        line.refuse();
    host::VerbSession verb(options);
    host::HostSession &session = verb.session();
    QTextStream out(stdout);
    out << "Biblioteca: " << session.library().path() << "\n"
        << "Idioma ativo: " << host::HostSession::activeLanguage() << " ("
        << host::HostSession::languageName() << ")\n"
        << "Empresa atual: " << session.currentCompany() << "\n"
        << "Entradas exportadas: " << session.library().availableEntries().join(", ") << "\n";
    out.flush();
    // A module that could not take the connection said why on standard error.
    return verb.status();
}

} // namespace

QUIRA_HOST_VERB("sessao", "sessao",
                "entrega a conexão à biblioteca (DBSync) e mostra idioma e empresa", runSession);
