#pragma once
// The module's application object: owner of the shared screens and the data module,
// keeper of the exception handler that exports and screens report to, and of the
// hidden window that the module's modal screens take as owner.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

namespace quira::shell {

class Application : public QObject {
public:
    using ExceptionHandler = std::function<void(const std::exception &)>;

    Application();
    ~Application() override;

    // The running module's application object (none before start-up and after unload).
    static Application *instance();

    // Takes ownership (screens cannot be children of a plain object): what the
    // application still owns is freed, last adopted first, when it goes.
    template <class T>
    T *adopt(T *object)
    {
        m_owned.push_back(object);
        return object;
    }

    // The hidden window that owns the module's modal screens; made on first use.
    QWidget *handle();
    bool hasHandle() const { return !m_handle.isNull(); }

    // Without a handler of its own (none given, or an empty one), the application
    // reports through the form library's exception handler, as the screens do.
    void setOnException(ExceptionHandler handler) { m_onException = std::move(handler); }
    bool hasExceptionHandler() const { return bool(m_onException); }
    // Never throws: a handler that fails falls back to the standard error stream.
    void handleException(const std::exception &error) noexcept;

private:
    ExceptionHandler m_onException;
    QPointer<QWidget> m_handle;
    std::vector<QPointer<QObject>> m_owned;
};

// Reports an error that reached an export: to the application's handler, or to the
// standard error stream when the module is not running.
void reportException(const std::exception &error) noexcept;

} // namespace quira::shell
