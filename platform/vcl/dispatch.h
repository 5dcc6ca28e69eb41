#pragma once
// Guarded dispatch of event handlers. A handler that ends with the silent abort ends
// quietly; any other error goes to the application's exception handler (the exception
// dialog once the module is connected) and never further up the event loop.

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace vcl {

// An error raised by a screen or a platform routine, with a user text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The text of any error as the user should read it.
QString errorMessage(const std::exception &error);

using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the application's exception handler; nullptr puts back the default one, an
// error box with the message.
void setApplicationExceptionHandler(ExceptionHandler handler);
const ExceptionHandler &applicationExceptionHandler();

// Reports an error the way an unhandled handler error is reported. EAbort is ignored.
void handleException(QObject *sender, std::exception_ptr error);

// Runs fn; true when it ran to its end.
bool guarded(QObject *sender, const std::function<void()> &fn);

} // namespace vcl
