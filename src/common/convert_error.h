#pragma once
// The platform's conversion error, raised when a text that should hold a number does
// not. Callers that do not catch it let it reach the exception dialog.

#include "platform/db/errors.h"

#include <QString>

namespace quira::common {

using EConvertError = db::EConvertError;

// "'x' não é um valor inteiro válido": the message for a character that is not a digit.
[[noreturn]] void raiseNotAnInteger(const QString &text);

} // namespace quira::common
