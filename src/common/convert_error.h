#pragma once
// The run-time's conversion error: raised when a text that should hold a number does
// not. Callers that do not catch it let it reach the exception dialog.

#include <QString>
#include <stdexcept>

namespace quira::common {

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

// "'x' não é um valor inteiro válido": the message for a character that is not a digit.
[[noreturn]] void raiseNotAnInteger(const QString &text);

} // namespace quira::common
