// "cheques --banco B --agencia A --conta C --inicial I --final F [--saida PASTA]": the
// library's cheque printing screen (ex_impressao_cheque_orvalen) worked from outside as a
// person works it: bank, agency and account typed and left, the account's list run, the
// numbers typed and the Cheque action clicked, answering Yes to printing and No to the
// other questions. Each movement numbered is printed with its number and payee. With
// --saida the printer port the screen prints to, LPT1, goes to PASTA for the run, and
// what it received is drawn there as PDF and text. The menu entry opens the same screen.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/screen_driver.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verb_session.h"
#include "host/verbs/cheques/escp_look.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/textprinter/look_output.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace {

const QString kPerguntaImprime = QStringLiteral("Deseja imprimir o(s) cheque(s) ?");
// The port the screen's cheque forms go to.
const QString kPortaCheques = QStringLiteral("LPT1");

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

// The movements on the screen's list (the connection's rows of its work table).
QSet<qint64> listados(db::TDatabase &base)
{
    db::TQuery q;
    q.SetDatabase(&base);
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_MOVIMENTO_BANCARIO from WORK_CHEQUE where IMPRIME = 1"));
    q.Open();
    QSet<qint64> movimentos;
    for (q.First(); !q.Eof(); q.Next())
        movimentos.insert(q.Fields[0]->AsLargeInt());
    return movimentos;
}

// The movements as they stand now, in the order of their cheque numbers.
QStringList movimentos(db::TDatabase &base, const QSet<qint64> &quais)
{
    db::TQuery q;
    q.SetDatabase(&base);
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, NOMINAL, VALOR"
                                 " from QUIRA_FIN.MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"));
    std::vector<std::pair<qint64, QString>> linhas;
    for (const qint64 movimento : quais) {
        q.Close();
        q.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(movimento);
        q.Open();
        QStringList valores;
        for (int i = 0; i < q.FieldCount(); ++i)
            valores << q.Fields[i]->AsString();
        linhas.emplace_back(q.Fields[1]->AsString().toLongLong(), valores.join(u';'));
    }
    std::sort(linhas.begin(), linhas.end());
    QStringList texto;
    for (const auto &[numero, linha] : linhas)
        texto << linha;
    return texto;
}

// A box typed and left by Tab, as a person fills it; false when leaving it was refused
// (the screen's message is out).
bool preenche(QWidget *tela, const char *nome, const QString &texto, const std::function<bool()> &recusou)
{
    auto *caixa = host::controlOf<QLineEdit>(tela, nome);
    host::typeInto(caixa, texto);
    host::pressKey(caixa, Qt::Key_Tab);
    return !recusou();
}

struct Resultado {
    int status = host::kVerbFailed;
    QStringList numerados;
};

// Runs inside the screen's modal loop.
Resultado imprime(QWidget *tela, const Opcoes &o, db::TDatabase &base, const std::function<bool()> &recusou)
{
    Resultado r;
    if (!preenche(tela, "NumEdit_Banco", QString::number(o.banco), recusou)
        || !preenche(tela, "Edit1", o.agencia, recusou) || !preenche(tela, "NumEdit_Conta", QString::number(o.conta), recusou))
        return r;
    host::controlOf<QAbstractButton>(tela, "b_executa")->click();
    if (recusou())
        return r;
    auto *cheque = host::controlOf<QAbstractButton>(tela, "B_Print");
    if (!cheque->isEnabled()) {
        r.status = host::failed(QStringLiteral("A conta %1 não tem cheques a imprimir.").arg(o.conta));
        return r;
    }
    host::typeInto(host::controlOf<QLineEdit>(tela, "NumEdit_Inicial"), QString::number(o.inicial));
    host::typeInto(host::controlOf<QLineEdit>(tela, "NumEdit_Final"), QString::number(o.final));
    if (recusou())
        return r;
    const QSet<qint64> antes = listados(base);
    cheque->click();
    // The cheques numbered are those the action took off the list.
    r.numerados = movimentos(base, antes - listados(base));
    r.status = recusou() ? host::kVerbFailed : host::kVerbDone;
    return r;
}

// The port's reports the run left in the folder, drawn as the forms come out: the PDF
// and text written, in that order; nothing when none came.
QStringList desenha(const QString &pasta, const QSet<QString> &antes, const Opcoes &o)
{
    const QDir dir(pasta);
    QStringList novos;
    for (const QString &nome : dir.entryList({QStringLiteral("*-") + kPortaCheques + QStringLiteral("-*")}, QDir::Files,
                                             QDir::Name))
        if (!antes.contains(nome))
            novos << dir.filePath(nome);
    textprinter::LookOutput look(pasta, QStringLiteral("cheques-%1-%2").arg(o.banco).arg(o.conta));
    QStringList lidos;
    for (const QString &arquivo : novos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        if (const auto paginas = host::lookOfEscP(f.readAll())) {
            look.deliver(*paginas);
            lidos << arquivo;
        }
    }
    if (look.pageCount() == 0)
        return {};
    return lidos << look.pdfPath() << look.textPath();
}

int runCheques(const host::HostOptions &options, const QStringList &args)
{
    const Opcoes o = leOpcoes(args);
    QString pasta;
    if (!o.saida.isEmpty()) {
        if (const QString motivo = host::whyNoFolder(o.saida); !motivo.isEmpty())
            return host::failed(motivo);
        pasta = QDir(o.saida).absolutePath();
    }
    host::VerbSession verb(options);
    auto entry = verb.library().entryAs<void (*)(void *, bool)>("ex_impressao_cheque_orvalen");
    if (!entry)
        return host::failed(QStringLiteral("A biblioteca não exporta ex_impressao_cheque_orvalen."));
    // Of the screen's questions only printing is answered Yes.
    host::BoxAnswerer respostas([](const QString &texto) { return texto == kPerguntaImprime ? vcl::mrYes : vcl::mrNo; });
    // The port's target is the installation's, on the application the library shares;
    // for the run it is the folder, and then the installation's again.
    const QMap<QString, QString> portas = textprinter::portTargets();
    QSet<QString> antes;
    if (!pasta.isEmpty()) {
        QMap<QString, QString> naPasta = portas;
        naPasta.insert(kPortaCheques, QStringLiteral("pasta:") + pasta);
        textprinter::setPortTargets(naPasta);
        const QStringList existentes = QDir(pasta).entryList(QDir::Files);
        antes = QSet<QString>(existentes.begin(), existentes.end());
    }
    Resultado resultado;
    QString falha;
    const int problemasAntes = vcl::problemsReported();
    const auto recusou = [&] { return vcl::problemsReported() > problemasAntes; };
    // Nothing may leave the step but through these: it runs inside the screen's loop.
    host::WhenShown quandoAberta(QStringLiteral("F_Impressao_Cheque_Orvalen"), [&](QWidget *tela) {
        try {
            resultado = imprime(tela, o, verb.session().database(), recusou);
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
        }
        tela->close();
    });
    entry(nullptr, true);
    textprinter::setPortTargets(portas);
    if (!falha.isEmpty())
        return host::failed(falha);
    if (!quandoAberta.ran())
        return host::kVerbFailed;
    QTextStream out(stdout);
    for (const QString &linha : resultado.numerados)
        out << linha << "\n";
    out.flush();
    if (!pasta.isEmpty())
        host::printWritten(desenha(pasta, antes, o));
    return resultado.status;
}

void openCheques(host::HostSession &, void *entryPoint)
{
    reinterpret_cast<void (*)(void *, bool)>(entryPoint)(nullptr, true);
}

} // namespace

QUIRA_HOST_VERB("cheques", "cheques --banco B --agencia A --conta C --inicial I --final F [--saida PASTA]",
                "imprime os cheques da conta com os números dados e mostra o número de cada movimento", runCheques);
QUIRA_HOST_ENTRY("ex_impressao_cheque_orvalen", host::Menu::Impressao, "Impressão de cheques", openCheques);
