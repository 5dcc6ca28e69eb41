// "remessa itau --pagamento N": the payment-sending screen without its window. The
// batch goes through the library's entry; the boxes the module shows are printed; the
// path of the file written is the last line.

#include "host/entry.h"
#include "host/payment/payment_screen.h"
#include "host/payment/payment_sending.h"
#include "host/verb_session.h"

#include "platform/db/field.h"

#include <QTextStream>

namespace {

const struct {
    const char *bank;
    const char *entry;
} kEntries[] = {{"itau", "ex_gera_pagamento_eletronico_itau"}};

int runRemessa(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const QString bank = args.value(0);
    const int at = int(args.indexOf(QStringLiteral("--pagamento")));
    bool ok = false;
    const qint64 batch = at >= 0 ? args.value(at + 1).toLongLong(&ok) : 0;
    const char *entry = nullptr;
    for (const auto &e : kEntries)
        if (bank == QLatin1String(e.bank))
            entry = e.entry;
    if (!entry || !ok) {
        err << "uso: remessa itau --pagamento N\n";
        return 2;
    }
    host::VerbSession verb(options);
    host::PaymentSending sending;
    sending.dialog().OpenDialog1.Execute = nullptr;
    if (!sending.selectBatch(batch)) {
        err << "Pagamento " << batch << " não está entre os aprovados.\n";
        return 1;
    }
    if (!sending.send(verb.library(), entry)) {
        err << "A biblioteca não exporta " << entry << ".\n";
        return 1;
    }
    if (sending.situacao() != QLatin1String("E")) {
        err << "Arquivo de remessa não gerado.\n";
        return 1;
    }
    const QString folder =
        sending.form().Q_Parametro->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString();
    QTextStream(stdout) << folder << sending.fileName() << ".REM\n";
    return 0;
}

void openPaymentScreen(host::HostSession &session, const char *entry)
{
    host::PaymentScreen screen(session, entry);
    screen.exec();
}

} // namespace

QUIRA_HOST_VERB("remessa", "remessa itau --pagamento N",
                "gera o arquivo de remessa de pagamentos do lote e mostra seu caminho", runRemessa);
QUIRA_HOST_ENTRY("ex_gera_pagamento_eletronico_itau", host::Menu::Pagamentos, "Enviar pagamento eletrônico - Itaú",
                 [](host::HostSession &session, void *) {
                     openPaymentScreen(session, "ex_gera_pagamento_eletronico_itau");
                 });
