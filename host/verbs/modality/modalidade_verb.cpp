// "modalidade TITULO [--linha ID]": the payment-modality screen of a payable title on the
// host's database, for a person to work, reached as the ERP reaches it through the
// library's title list and the title's detail (modality_screen.h): a new row of the
// title, or its stored row ID. "&Grava" stores the row.

#include "host/host_session.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/modality_screen.h"

namespace {

const char *const kUso = "uso: quira-host modalidade TITULO [--linha ID]";

int runModalidade(const host::HostOptions &options, const QStringList &args)
{
    const QString uso = QString::fromLatin1(kUso);
    const host::VerbArgs line(args, uso, {{"--linha", true}});
    if (line.positional().size() != 1)
        line.refuse();
    const qint64 titulo = host::wholeNumber(line.positional().first(), QStringLiteral("o título"), uso);
    const qint64 linha = line.number("--linha", QStringLiteral("a linha"));
    // The screen waits for a person to save or leave it: without a display nobody could.
    if (!host::screenAvailable())
        return host::usage(host::noScreenMessage(QStringLiteral("a modalidade de pagamento")));
    host::HostSession session;
    session.openDatabase(options.databasePath);
    session.requireCompany(options.company);
    session.start(host::ModuleLibrary::defaultPath(), host::HostSession::defaultHandOver(options.language, options.company),
                  options.company);
    // The person works the screen and closes it.
    const QString failure = host::openModalityScreen(session, titulo, linha, [](QWidget *) {});
    session.stop();
    return failure.isEmpty() ? host::kVerbDone : host::failed(failure);
}

} // namespace

QUIRA_HOST_VERB("modalidade", "modalidade TITULO [--linha ID]",
                "abre a modalidade de pagamento de um título sobre o banco de dados de demonstração", runModalidade);
