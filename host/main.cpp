// quira-host: the ERP stand-in. Without a verb it shows the main window; with a verb it
// runs that entry and exits.

#include "host/verb.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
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
    out << "uso: quira-host [--database ARQUIVO] [VERBO [ARGUMENTOS...]]\n\n"
        << "Sem verbo, abre a janela principal do host.\n\nVerbos:\n";
    auto verbs = host::verbRegistry();
    std::sort(verbs.begin(), verbs.end(),
              [](const host::Verb &a, const host::Verb &b) { return a.name < b.name; });
    for (const auto &verb : verbs)
        out << "  " << verb.usage.leftJustified(34) << " " << verb.summary << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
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
        QTextStream(stderr) << "Opção desconhecida: " << flag << "\n";
        return 2;
    }
    if (args.isEmpty()) {
        printHelp();
        return 0;
    }
    const QString name = args.takeFirst();
    const host::Verb *verb = host::findVerb(name);
    if (!verb) {
        QTextStream(stderr) << "Verbo desconhecido: " << name << " (veja --help)\n";
        return 2;
    }
    return verb->run(options, args);
}
