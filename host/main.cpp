// quira-host: the ERP stand-in. Without a verb it shows the main window; with a verb it
// runs that entry and exits with the verb's status (host/verb.h).

#include "host/host_session.h"
#include "host/main_window.h"
#include "host/program_start.h"
#include "host/verb.h"
#include "host/verb_access.h"
#include "host/window_place.h"

#include "platform/db/errors.h"
#include "platform/oracle/schema_loader.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTextStream>
#include <algorithm>
#include <csignal>

namespace {

const QString kHostUsage = QStringLiteral("uso: quira-host [--database ARQUIVO] [--idioma N] [--empresa N] [--usuario NOME] [VERBO [ARGUMENTOS...]]");

// The installation's settings may name the database ([database], database=): a file, or a
// server's database (postgresql://...); else the user's demo database.
QString defaultDatabasePath()
{
    const QString named = QSettings(host::installationSettingsFile(), QSettings::IniFormat)
                              .value(QStringLiteral("database/database"))
                              .toString()
                              .trimmed();
    return named.isEmpty() ? QDir::homePath() + "/.local/share/quira-host/demo.db" : named;
}

void printVerbs(QTextStream &out)
{
    auto verbs = host::verbRegistry();
    std::sort(verbs.begin(), verbs.end(),
              [](const host::Verb &a, const host::Verb &b) { return a.name < b.name; });
    for (const auto &verb : verbs)
        out << "  " << verb.usage.leftJustified(38) << " " << verb.summary << "\n";
}

void printHelp()
{
    QTextStream out(stdout);
    out << kHostUsage << "\n\n"
        << "Sem verbo, abre a janela principal do host (cria o banco de demonstração no\n"
        << "primeiro uso, carrega libquirafin.so e entrega a conexão com DBSync).\n"
        << "  --idioma N   idioma entregue à biblioteca: 1 português, 2 espanhol, 3 inglês\n"
        << "  --database   o arquivo do banco de dados ou um banco num servidor (postgresql://...); sem ela,\n"
        << "               o da seção [database], database=, das configurações da instalação, ou o de demonstração\n"
        << "  --empresa N  empresa atual do host\n"
        << "  --usuario NOME  usuário do banco de dados com que o host entra (QUIRA quando não dado)\n"
        << "Um verbo que lê um arquivo lê a entrada padrão quando o arquivo é \"-\".\n"
        << "Status de saída: 0 feito, 1 erro informado, 2 linha de comando inválida.\n\nVerbos:\n";
    printVerbs(out);
}

// Nobody could see the window nor close it: say so instead of waiting for ever.
int noScreen()
{
    QTextStream err(stderr);
    err << host::noScreenMessage(QStringLiteral("a janela principal")) << "\n"
        << "Sem tela, use um dos verbos (quira-host --help):\n";
    printVerbs(err);
    return host::kVerbUsage;
}

int runMainWindow(const host::HostOptions &options)
{
    host::HostSession session;
    session.openDatabase(options.databasePath);
    session.requireCompany(options.company);
    session.logIn(options.user);
    session.start(host::ModuleLibrary::defaultPath(),
                  host::HostSession::defaultHandOver(options.language, options.company),
                  options.company);
    int result = 0;
    {
        host::MainWindow window(session);
        window.show();
        result = QApplication::exec();
    }
    session.stop();
    return result;
}

// The host's own options, before the verb: what is wrong with one is named.
void takeHostOption(QStringList &args, host::HostOptions &options)
{
    const QString flag = args.takeFirst();
    if (flag != QLatin1String("--database") && flag != QLatin1String("--idioma") && flag != QLatin1String("--empresa")
        && flag != QLatin1String("--usuario"))
        throw host::UsageError(QStringLiteral("Opção desconhecida: %1\n").arg(flag) + kHostUsage);
    if (args.isEmpty())
        throw host::UsageError(QStringLiteral("Falta o valor da opção %1.\n").arg(flag) + kHostUsage);
    const QString value = args.takeFirst();
    if (flag == QLatin1String("--database")) {
        options.databasePath = value;
        return;
    }
    if (flag == QLatin1String("--usuario")) {
        options.user = value;
        return;
    }
    const bool language = flag == QLatin1String("--idioma");
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok)
        throw host::UsageError(QStringLiteral("%1 %2: %3 deve ser um número.\n")
                                   .arg(flag, value, language ? QStringLiteral("o idioma") : QStringLiteral("a empresa"))
                               + kHostUsage);
    (language ? options.language : options.company) = number;
}

// Whether the line asks for the help and nothing else could read it otherwise: leading
// host options, each well formed, up to --help. The help is then printed before Qt
// starts, which costs the process more than the help. Any other line (a wrong option, a
// value that could be one of Qt's own options) goes the usual way, where Qt and
// takeHostOption see it whole and answer as they always have.
bool onlyAsksForHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc; i += 2) {
        const QByteArray flag(argv[i]);
        if (flag == "--help")
            return true;
        if ((flag != "--database" && flag != "--idioma" && flag != "--empresa" && flag != "--usuario") || i + 1 >= argc)
            return false;
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (value.startsWith(QLatin1Char('-')))
            return false;
        bool number = true;
        if (flag != "--database" && flag != "--usuario")
            value.trimmed().toInt(&number);
        if (!number)
            return false;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // A reader that went away (a pipe into `head`) makes a write fail with EPIPE, which the
    // verb reports as output not written and answers 1, rather than the signal ending the
    // program mid-way with a status no script expects.
    std::signal(SIGPIPE, SIG_IGN);
    if (onlyAsksForHelp(argc, argv)) {
        printHelp();
        return host::withOutputWritten(host::kVerbDone);
    }
    host::prepareQtStart();
    QApplication app(argc, argv);
    QApplication::setApplicationName("quira-host");

    QStringList args = QApplication::arguments().mid(1);
    host::HostOptions options;
    options.databasePath = defaultDatabasePath();
    try {
        while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
            if (args.first() == QLatin1String("--help")) {
                printHelp();
                return host::withOutputWritten(host::kVerbDone);
            }
            takeHostOption(args, options);
        }
    } catch (const host::UsageError &error) {
        return host::usage(error.message());
    }
    if (options.language < 1 || options.language > 3)
        return host::usage(QStringLiteral("Idioma desconhecido: %1 (1 português, 2 espanhol, 3 inglês)")
                               .arg(options.language));
    try {
        if (args.isEmpty()) {
            if (!host::screenAvailable())
                return noScreen();
            return runMainWindow(options);
        }
        const QString name = args.takeFirst();
        const host::Verb *verb = host::findVerb(name);
        if (!verb)
            return host::usage("Verbo desconhecido: " + name + " (veja --help)");
        host::requireWritableFor(name, args, options.databasePath);
        return host::withOutputWritten(verb->run(options, args));
    } catch (const host::UsageError &error) {
        return host::usage(error.message());
    } catch (const db::EDatabaseError &error) {
        // A statement of the host's own that met a database lacking what its version holds.
        return host::failed("Erro: " + ora::OnTheSystemsTables(options.databasePath, error).Message());
    } catch (const std::exception &error) {
        return host::failed("Erro: " + QString::fromUtf8(error.what()));
    }
}
