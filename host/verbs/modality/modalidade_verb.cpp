// "modalidade": the payment-modality screen on the host's demo database, for development
// until the title detail opens it from its "Modalidade Pagamento" tab: a new row of the
// title, or the title's stored row given by --linha. Saving writes the row.

#include "host/module_database.h"
#include "host/module_dialogs.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verbs/modality/titulo_modalidade.h"

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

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
    host::ModuleDatabase database(options);
    host::ModuleDialogs dialogos;
    host::modality::TituloModalidade dados;
    if (titulo != int(titulo) || !dados.abre(int(titulo)))
        return host::failed(QStringLiteral("Título %1 não encontrado.").arg(titulo));
    if (linha && !dados.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), linha))
        return host::failed(QStringLiteral("Modalidade %1 não encontrada no título %2.").arg(linha).arg(titulo));
    using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;
    TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
    quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = &tela;
    if (linha)
        tela.AlteraRegistro(&dados.Q_Titulo_Modalidade);
    else
        tela.NovoRegistro(&dados.Q_Titulo_Modalidade);
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("modalidade", "modalidade TITULO [--linha ID]",
                "abre a modalidade de pagamento de um título sobre o banco de dados de demonstração", runModalidade);
