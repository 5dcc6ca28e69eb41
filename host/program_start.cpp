/*
 * Prepares heap, message filter and display platform; it has to run before the application object,
 * which reads QT_QPA_PLATFORM as it is built.
 */
#include "host/program_start.h"

#include "platform/rtl/heap_policy.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace host {

namespace {

QtMessageHandler g_qtHandler = nullptr;

void quietRuntimeFolder(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))
        && (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime directory"))))
        return;
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

} // namespace

void prepareQtStart()
{
    rtl::keepFreedHeap();
    // To be called once: a second call would store this filter as its own predecessor, and
    // forwarding would never end.
    g_qtHandler = qInstallMessageHandler(quietRuntimeFolder);
    // A platform the user has set is respected.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace host
