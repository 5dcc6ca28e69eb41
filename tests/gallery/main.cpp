// quira-gallery [PASTA]: the pictures of docs/screens, drawn as quira-host shows its
// screens (the same program name, platform and quieted notes), so that a picture is the
// screen a person sees.

#include "host/program_start.h"
#include "host/verb.h"
#include "tests/gallery/gallery.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    host::prepareQtStart();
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
