/*
 * Keeps the module's current Application object and gives exceptions one way out. reportException
 * hands an error to that object, which calls its own handler or else the vcl one. Standard error
 * is the last resort when no object exists or a handler fails.
 */
#include "src/shell/application.h"

#include "platform/vcl/dispatch.h"

#include <QApplication>
#include <cstdio>

namespace quira::shell {

namespace {

// Not owning: it is set by the constructor and reset by the destructor.
Application *g_instance = nullptr;

void defaultReport(const std::exception &error) noexcept
{
    std::fprintf(stderr, "quirafin: %s\n", error.what());
}

} // namespace

Application::Application()
{
    setObjectName(QStringLiteral("Application"));
    g_instance = this;
}

Application::~Application()
{
    // What it owns goes first, while the handle still exists.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete it->data();
    m_owned.clear();
    delete m_handle.data();
    // A newer instance may have registered itself since, and it must stay registered.
    if (g_instance == this)
        g_instance = nullptr;
}

Application *Application::instance()
{
    return g_instance;
}

QWidget *Application::handle()
{
    // Created on first use, and only under a QApplication, because widgets need one. Before that
    // the answer is null.
    if (m_handle.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_handle = new QWidget(nullptr, Qt::Window);
        m_handle->setObjectName(QStringLiteral("ApplicationHandle"));
        m_handle->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return m_handle.data();
}

void Application::handleException(const std::exception &error) noexcept
{
    // Nothing may leave a noexcept function, or the process terminates.
    try {
        if (m_onException)
            m_onException(error);
        else
            vcl::applicationExceptionHandler()(nullptr, error);
    } catch (const std::exception &failure) {
        defaultReport(error);
        defaultReport(failure);
    } catch (...) {
        defaultReport(error);
    }
}

void reportException(const std::exception &error) noexcept
{
    if (Application *app = Application::instance())
        app->handleException(error);
    else
        defaultReport(error);
}

} // namespace quira::shell
