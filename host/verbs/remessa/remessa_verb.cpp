// "remessa BANCO --pagamento N": the payment-sending screen without its window. The
// batch goes through the library's entry for that bank; the boxes the module shows are
// printed; the path of the file written is the last line.

#include "host/entry.h"
#include "host/payment/payment_screen.h"
#include "host/payment/payment_sending.h"
#include "host/verb_args.h"
#include "host/verb_session.h"

#include "platform/db/errors.h"

#include <QTextStream>

namespace {

QString usage()
{
    QStringList verbs;
    for (const host::RemittanceEntry &e : host::remittanceEntries())
        verbs << QString::fromLatin1(e.verb);
    return QStringLiteral("uso: remessa %1 --pagamento N").arg(verbs.join(QLatin1Char('|')));
}

int runRemessa(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const host::VerbArgs line(args, usage(), {{"--pagamento", true}});
    if (line.positional().size() != 1 || !line.has("--pagamento"))
        line.refuse();
    const host::RemittanceEntry *entry = host::findRemittanceEntry(host::bankVerbName(line.positional().first()));
    if (!entry)
        line.refuse(QStringLiteral("Banco desconhecido: %1").arg(line.positional().first()));
    const qint64 batch = line.number("--pagamento", QStringLiteral("o pagamento"));
    host::VerbSession verb(options);
    host::PaymentSending sending(*entry, options.company);
    sending.dialog().OpenDialog1.Execute = nullptr;
    auto selection = sending.selectBatch(batch);
    // A batch already sent goes to the library all the same: it refuses it by the file it
    // was sent in, and gives that file its name if a run was cut off before it could.
    if (selection == host::PaymentSending::Selection::NotApproved
        && sending.selectBatch(batch, QStringLiteral("E")) == host::PaymentSending::Selection::Selected)
        selection = host::PaymentSending::Selection::Selected;
    switch (selection) {
    case host::PaymentSending::Selection::Selected:
        break;
    case host::PaymentSending::Selection::NotApproved:
        err << "Pagamento " << batch << " não está entre os aprovados.\n";
        return 1;
    case host::PaymentSending::Selection::OtherCompany:
        err << "Pagamento " << batch << " não é da empresa " << options.company << ".\n";
        return 1;
    case host::PaymentSending::Selection::OtherBank:
        // The bank and the layout say which entry sends the batch.
        err << "Pagamento " << batch << " não é de uma conta do banco de " << entry->verb << ": é do banco "
            << sending.batchBank() << ", leiaute \"" << sending.batchLayout() << "\".\n"
            << usage() << "\n";
        return 2;
    }
    if (const int answered = host::PaymentSending::answeredItems(batch); answered > 0) {
        err << host::answeredReason(batch, answered) << "\n";
        return 1;
    }
    if (!sending.send(verb.library())) {
        err << "A biblioteca não exporta " << entry->exportName << ".\n";
        return 1;
    }
    QString situacao;
    try {
        situacao = sending.situacao();
    } catch (const db::EDatabaseError &) {
        // The connection fell during the send: the module's boxes, printed above, said what
        // it knew of the batch, and the host can read no more of it.
        if (verb.problemsReported())
            return 1;
        throw;
    }
    if (situacao != QLatin1String("E")) {
        err << "Arquivo de remessa não gerado.\n";
        return 1;
    }
    // Sent, but maybe by another run while this one was refused: the module's boxes,
    // printed above, say why.
    if (verb.problemsReported())
        return 1;
    QTextStream(stdout) << sending.writtenPath() << "\n";
    return 0;
}

} // namespace

QUIRA_HOST_VERB("remessa",
                "remessa itau|santander|real|hsbc|cnab240|bradesco-cnab240|brasil|bradesco|bradesco-v2|unibanco|safra|"
                "citibank --pagamento N",
                "gera o arquivo de remessa de pagamentos do lote e mostra seu caminho", runRemessa);

// One menu entry a remittance entry of the library: the payment-sending screen listing
// the batches of the banks it serves.
static const bool quiraRemittanceMenuEntries = [] {
    for (const host::RemittanceEntry &entry : host::remittanceEntries())
        host::EntryRegistrar(host::HostEntry{entry.exportName, host::Menu::Pagamentos, QString::fromUtf8(entry.caption),
                                             [&entry](host::HostSession &session, void *) {
                                                 host::PaymentScreen screen(session, entry, session.window());
                                                 screen.exec();
                                             }});
    return true;
}();
