// "banco": the bank register on the host's demo database, for development; the
// payment-modality screen opens it from its "Cadastrar Bancos" button. The register runs
// inside quira-host itself, on its own "Data_Base" connection, with the shared search
// and exception dialogs the library's start-up would create.

#include "host/module_database.h"
#include "host/module_dialogs.h"
#include "host/verb.h"
#include "host/verb_args.h"

#include "src/modality/banco.h"

namespace {

int runBanco(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QStringLiteral("uso: quira-host banco"), {});
    if (!line.positional().isEmpty())
        line.refuse();
    // The register waits for a person to leave it: without a display nobody could.
    if (!host::screenAvailable())
        return host::usage(host::noScreenMessage(QStringLiteral("o cadastro de bancos")));
    host::ModuleDatabase database(options);
    host::ModuleDialogs dialogos;
    quira::modality::TF_Banco banco;
    banco.ShowModal();
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("banco", "banco", "abre o cadastro de bancos sobre o banco de dados de demonstração", runBanco);
