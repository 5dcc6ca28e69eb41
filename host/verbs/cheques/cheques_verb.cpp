// "cheques --banco B --agencia A --conta C --inicial I --final F [--saida PASTA]": the
// cheque printing screen without its window, on the host's database, driven as a person
// drives it: bank, agency and account chosen, the account's list run, the numbers typed
// and the Cheque action clicked, answering Yes to printing and No to the other questions.
// Each movement numbered is printed with its number and payee; with --saida the forms go
// to PASTA as PDF and text instead of the printer port. The menu entry opens the screen
// itself through the library.

#include "host/console_dialogs.h"
#include "host/entry.h"
#include "host/host_session.h"
#include "host/module_database.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/shell/settings.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/textprinter/look_output.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/num_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QToolButton>

namespace {

using quira::printing::TF_Impressao_Cheque_Orvalen;

const QString kPerguntaImprime = QStringLiteral("Deseja imprimir o(s) cheque(s) ?");

// The boxes on the console; of the questions only printing is answered Yes.
class ChequeDialogs : public host::ConsoleDialogs {
public:
    int message(const vcl::MessageRequest &request) override
    {
        if (!(request.buttons & vcl::mbYes))
            return ConsoleDialogs::message(request);
        const bool sim = request.text == kPerguntaImprime;
        QTextStream(stdout) << request.text << (sim ? " Sim\n" : " Não\n");
        return sim ? vcl::mrYes : vcl::mrNo;
    }
};

struct Opcoes {
    int banco = 0;
    QString agencia;
    qint64 conta = 0, inicial = 0, final = 0;
    QString saida;
};

const QString kUso = QStringLiteral("uso: cheques --banco B --agencia A --conta C --inicial I --final F [--saida PASTA]");

Opcoes leOpcoes(const QStringList &args)
{
    const host::VerbArgs line(args, kUso,
                              {{"--banco", true}, {"--agencia", true}, {"--conta", true}, {"--inicial", true},
                               {"--final", true}, {"--saida", true}});
    for (const char *obrigatoria : {"--banco", "--agencia", "--conta", "--inicial", "--final"})
        if (!line.has(obrigatoria))
            line.refuse();
    if (!line.positional().isEmpty() || line.value("--agencia").isEmpty())
        line.refuse();
    Opcoes o;
    o.banco = int(line.number("--banco", QStringLiteral("o banco")));
    o.agencia = line.value("--agencia");
    o.conta = line.number("--conta", QStringLiteral("a conta"));
    o.inicial = line.number("--inicial", QStringLiteral("o número inicial"));
    o.final = line.number("--final", QStringLiteral("o número final"));
    o.saida = line.value("--saida");
    host::refuseStandardOutput(o.saida, kUso);
    return o;
}

// A box's exit check, as leaving it runs it; false when it refused (its message is out).
bool sai(QWidget *caixa)
{
    return vcl::guarded(caixa, [caixa] { vcl::events(caixa).runExit(); });
}

void imprimeMovimentos(const QList<qint64> &movimentos)
{
    QTextStream out(stdout);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, NOMINAL, VALOR"
                                 " from QUIRA_FIN.MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"));
    for (const qint64 movimento : movimentos) {
        q.Close();
        q.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(movimento);
        q.Open();
        QStringList valores;
        for (int i = 0; i < q.FieldCount(); ++i)
            valores << q.Fields[i]->AsString();
        out << valores.join(u';') << "\n";
    }
}

int imprime(TF_Impressao_Cheque_Orvalen &tela, const Opcoes &o)
{
    tela.NumEdit_Banco->setValue(o.banco);
    if (!sai(tela.NumEdit_Banco))
        return host::kVerbFailed;
    tela.Edit1->setText(o.agencia);
    if (!sai(tela.Edit1))
        return host::kVerbFailed;
    tela.NumEdit_Conta->setValue(double(o.conta));
    if (!sai(tela.NumEdit_Conta))
        return host::kVerbFailed;
    tela.b_executa->click();
    if (!tela.B_Print->isEnabled())
        return host::failed(QStringLiteral("A conta %1 não tem cheques a imprimir.").arg(o.conta));
    tela.NumEdit_Inicial->setValue(double(o.inicial));
    tela.NumEdit_Final->setValue(double(o.final));
    const int antes = vcl::problemsReported();
    tela.B_Print->click();
    imprimeMovimentos(tela.clausula_in_movimento);
    return vcl::problemsReported() > antes ? host::kVerbFailed : host::kVerbDone;
}

int runCheques(const host::HostOptions &options, const QStringList &args)
{
    const Opcoes o = leOpcoes(args);
    if (!o.saida.isEmpty())
        if (const QString motivo = host::whyNoFolder(o.saida); !motivo.isEmpty())
            return host::failed(motivo);
    host::ModuleDatabase database(options);
    textprinter::setPortTargets(quira::shell::InstallationSettings::printerPorts());

    ChequeDialogs dialogs;
    vcl::setDialogService(&dialogs);
    vcl::setUnattended(true);
    int status = host::kVerbFailed;
    std::shared_ptr<textprinter::LookOutput> look;
    try {
        TF_Impressao_Cheque_Orvalen tela;
        if (!o.saida.isEmpty()) {
            look = std::make_shared<textprinter::LookOutput>(o.saida,
                                                             QStringLiteral("cheques-%1-%2").arg(o.banco).arg(o.conta));
            tela.RDprint1.setOutput(look);
        }
        status = imprime(tela, o);
    } catch (const std::exception &e) {
        status = host::failed(QString::fromUtf8(e.what()));
    }
    vcl::setUnattended(false);
    vcl::setDialogService(nullptr);
    if (look && look->pageCount() > 0)
        host::printWritten({look->pdfPath(), look->textPath()});
    return status;
}

void openCheques(host::HostSession &, void *entryPoint)
{
    reinterpret_cast<void (*)(void *, bool)>(entryPoint)(nullptr, true);
}

} // namespace

QUIRA_HOST_VERB("cheques", "cheques --banco B --agencia A --conta C --inicial I --final F [--saida PASTA]",
                "imprime os cheques da conta com os números dados e mostra o número de cada movimento", runCheques);
QUIRA_HOST_ENTRY("ex_impressao_cheque_orvalen", host::Menu::Impressao, "Impressão de cheques", openCheques);
