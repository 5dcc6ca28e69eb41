#pragma once
// Errors of the data access layer. Both carry a text meant for the exception dialog;
// EConvertError is what a field or parameter raises for a value it cannot read as asked.

#include <QString>
#include <stdexcept>

namespace db {

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    // The engine's own error code when the engine raised it (0 otherwise).
    EDatabaseError(const QString &message, int engineCode)
        : std::runtime_error(message.toStdString()), m_message(message), m_engineCode(engineCode) {}
    const QString &Message() const { return m_message; }
    int EngineCode() const { return m_engineCode; }

private:
    QString m_message;
    int m_engineCode = 0;
};

// A commit sent to a server whose answer never came back: the connection was lost at it,
// and only the server's record says whether the work was kept.
class ECommitUnconfirmed : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

} // namespace db
