#pragma once
// Failures of the collection engine: plain exceptions carrying a Portuguese message.
// The engine shows no dialogs; whoever drives it decides how to report them.

#include <QString>
#include <stdexcept>

namespace quira::collection {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A text that should have been a number (check-digit input, amounts).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside an owning list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

} // namespace quira::collection
