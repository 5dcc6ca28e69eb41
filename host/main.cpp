// quira-host: the ERP stand-in. Without a verb it shows the main window; with a verb it
// runs that entry and exits.

#include "host/host_session.h"
#include "host/main_window.h"
#include "host/verb.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <algorithm>

namespace {

QString defaultDatabasePath()
{
    return QDir::homePath() + "/.local/share/quira-host/demo.db";
}

void printHelp()
{
    QTextStream out(stdout);
    out << "uso: quira-host [--database ARQUIVO] [--idioma N] [--empresa N] [VERBO [ARGUMENTOS...]]\n\n"
        << "Sem verbo, abre a janela principal do host (cria o banco de demonstração no\n"
        << "primeiro uso, carrega libquirafin.so e entrega a conexão com DBSync).\n"
        << "  --idioma N   idioma entregue à biblioteca: 1 português, 2 espanhol, 3 inglês\n"
        << "  --empresa N  empresa atual do host\n\nVerbos:\n";
    auto verbs = host::verbRegistry();
    std::sort(verbs.begin(), verbs.end(),
              [](const host::Verb &a, const host::Verb &b) { return a.name < b.name; });
    for (const auto &verb : verbs)
        out << "  " << verb.usage.leftJustified(34) << " " << verb.summary << "\n";
}

int runMainWindow(const host::HostOptions &options)
{
    host::HostSession session;
    session.openDatabase(options.databasePath);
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

bool takeNumber(QStringList &args, int &target)
{
    bool ok = false;
    if (!args.isEmpty())
        target = args.takeFirst().toInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Scripts and tests run the host on machines without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("quira-host");

    QStringList args = QApplication::arguments().mid(1);
    host::HostOptions options;
    options.databasePath = defaultDatabasePath();
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString flag = args.takeFirst();
        if (flag == "--help") {
            printHelp();
            return 0;
        }
        if (flag == "--database" && !args.isEmpty()) {
            options.databasePath = args.takeFirst();
            continue;
        }
        if ((flag == "--idioma" && takeNumber(args, options.language))
            || (flag == "--empresa" && takeNumber(args, options.company)))
            continue;
        QTextStream(stderr) << "Opção desconhecida ou sem valor: " << flag << "\n";
        return 2;
    }
    try {
        if (args.isEmpty())
            return runMainWindow(options);
        const QString name = args.takeFirst();
        const host::Verb *verb = host::findVerb(name);
        if (!verb) {
            QTextStream(stderr) << "Verbo desconhecido: " << name << " (veja --help)\n";
            return 2;
        }
        return verb->run(options, args);
    } catch (const std::exception &error) {
        QTextStream(stderr) << "Erro: " << QString::fromUtf8(error.what()) << "\n";
        return 1;
    }
}
