// quira-gallery [PASTA]: the pictures of docs/screens, drawn as quira-host shows its
// screens (the same program name, platform and quieted notes), so that a picture is the
// screen a person sees.

#include "host/program_start.h"
#include "host/verb.h"
#include "tests/gallery/gallery.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Without a screen of its own to draw on, the gallery draws on a clerk's screen of 1366 by
// 768, so that what opens at the room a screen gives opens as it would there, whatever the
// machine.
void drawOnAClerksScreen(const QTemporaryDir &folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    QFile screens(folder.filePath(QStringLiteral("telas.json")));
    if (!folder.isValid() || !screens.open(QIODevice::WriteOnly))
        return;
    screens.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
}

} // namespace

int main(int argc, char *argv[])
{
    host::prepareQtStart();
    const QTemporaryDir screenFolder;
    drawOnAClerksScreen(screenFolder);
    QApplication app(argc, argv);
    QApplication::setApplicationName("quira-host");
    // The program stands two folders below the build's top, where quira-host stands one:
    // the library the host would find beside it is the build's own.
    if (qEnvironmentVariableIsEmpty("QUIRAFIN_LIBRARY"))
        qputenv("QUIRAFIN_LIBRARY", QFile::encodeName(QApplication::applicationDirPath() + "/../../src/libquirafin.so"));
    try {
        return host::gallery::run(QApplication::arguments().mid(1));
    } catch (const host::UsageError &error) {
        return host::usage(error.message());
    } catch (const std::exception &error) {
        return host::failed("Erro: " + QString::fromUtf8(error.what()));
    }
}
