// "banco": the bank register on the host's database, for a person to work, reached as
// the ERP reaches it: through the library's title list, a title's detail and the
// "Cadastrar Bancos" button of its payment-modality screen (bank_register.h).

#include "host/host_session.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verbs/banco/bank_register.h"

namespace {

int runBanco(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QStringLiteral("uso: quira-host banco"), {});
    if (!line.positional().isEmpty())
        line.refuse();
    // The register waits for a person to leave it: without a display nobody could.
    if (!host::screenAvailable())
        return host::usage(host::noScreenMessage(QStringLiteral("o cadastro de bancos")));
    host::HostSession session;
    session.openDatabase(options.databasePath);
    session.requireCompany(options.company);
    session.start(host::ModuleLibrary::defaultPath(), host::HostSession::defaultHandOver(options.language, options.company),
                  options.company);
    // The person works the register and closes it.
    const QString failure = host::openBankRegister(session, [](QWidget *) {});
    session.stop();
    return failure.isEmpty() ? host::kVerbDone : host::failed(failure);
}

} // namespace

QUIRA_HOST_VERB("banco", "banco", "abre o cadastro de bancos sobre o banco de dados de demonstração", runBanco);
