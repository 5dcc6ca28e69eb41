// "recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf": the payment receipts of the titles
// named, in the layout the installation chose, as the list's "Recibo" prints them. The
// library's list (ex_titulo_pagar) is worked from outside: the titles selected, the first
// one current; layouts C and D print the payments of the day given in the date dialog,
// or of the day it proposes, the first title's latest payment day; the preview's pages
// go to the file through its "Arquivo" button.

#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verb_session.h"
#include "host/verbs/recibo/receipt_run.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kUso = "uso: quira-host recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf";

host::ReceiptRequest lePedido(const QStringList &args)
{
    const QString uso = QString::fromUtf8(kUso);
    const host::VerbArgs line(args, uso, {{"--data", true}});
    host::ReceiptRequest p;
    if (line.has("--data")) {
        p.day = QDate::fromString(line.value("--data"), QStringLiteral("dd/MM/yyyy"));
        if (!p.day.isValid())
            throw host::UsageError(QStringLiteral("Informe uma data válida ! (%1)").arg(line.value("--data")));
    }
    QStringList resto = line.positional();
    if (resto.size() < 2)
        line.refuse();
    p.pdf = resto.takeLast();
    host::refuseStandardOutput(p.pdf, uso);
    for (const QString &a : resto) {
        const qlonglong chave = host::wholeNumber(a, QStringLiteral("a chave do título"), uso);
        if (chave <= 0)
            line.refuse(QStringLiteral("%1: a chave do título deve ser maior que zero.").arg(chave));
        if (!p.keys.contains(chave))
            p.keys << chave;
    }
    return p;
}

// The layout the installation chose for the receipts, the setting the library reads:
// 'A' to 'F', anything else 'A'.
QChar leiaute(host::HostSession &session)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(QStringLiteral("SELECT IMPRIME_RECIBO_PAGAR FROM QUIRA.CONFIG_QUIRA"));
    q.Open();
    const QString valor = q.IsEmpty() ? QString() : q.Fields[0]->AsString();
    for (const char l : QByteArrayView("ABCDEF"))
        if (valor == QStringLiteral("LAYOUT_") + QLatin1Char(l))
            return QLatin1Char(l);
    return u'A';
}

int runRecibo(const host::HostOptions &options, const QStringList &args)
{
    const host::ReceiptRequest pedido = lePedido(args);
    const QFileInfo destino(pedido.pdf);
    if (const QString motivo = host::whyNotWritable(pedido.pdf); !motivo.isEmpty())
        return host::failed(motivo);
    host::VerbSession verb(options);
    host::ReceiptResult recibos;
    const host::TitleListRun lista =
        host::inTitleList(verb.library(), [&](QWidget *l) { recibos = host::printReceipts(l, pedido); });
    if (!lista.failure.isEmpty())
        return host::failed(lista.failure);
    if (!recibos.failure.isEmpty())
        return host::failed(recibos.failure);
    if (!lista.shown || verb.problemsReported() || recibos.pages == 0)
        return host::kVerbFailed;
    QTextStream(stdout) << destino.absoluteFilePath() << "\n"
                        << QStringLiteral("leiaute %1, %2 página(s)\n").arg(leiaute(verb.session())).arg(recibos.pages);
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("recibo", "recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf",
                "grava em PDF os recibos de pagamento dos títulos, no leiaute configurado", runRecibo);
