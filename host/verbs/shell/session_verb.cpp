// "sessao": what the ERP does at start-up, without the window: opens (or creates) its
// database, leaves the hand-over rows, loads the library, calls DBSync, tells what the
// module took over, then LibExit and unload.

#include "host/host_session.h"
#include "host/verb.h"
#include "host/verb_args.h"

#include <QTextStream>

namespace {

int runSession(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QStringLiteral("uso: quira-host sessao"), {});
    if (!line.positional().isEmpty())
        line.refuse();
    host::HostSession session;
    session.openDatabase(options.databasePath);
    session.requireCompany(options.company);
    session.start(host::ModuleLibrary::defaultPath(),
                  host::HostSession::defaultHandOver(options.language, options.company),
                  options.company);
    QTextStream out(stdout);
    out << "Biblioteca: " << session.library().path() << "\n"
        << "Idioma ativo: " << host::HostSession::activeLanguage() << " ("
        << host::HostSession::languageName() << ")\n"
        << "Empresa atual: " << session.currentCompany() << "\n"
        << "Entradas exportadas: " << session.library().availableEntries().join(", ") << "\n";
    out.flush();
    session.stop();
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("sessao", "sessao",
                "entrega a conexão à biblioteca (DBSync) e mostra idioma e empresa", runSession);
