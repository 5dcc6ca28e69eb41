/*
 * Puts the offending text into the message and throws, so control does not return.
 */
#include "src/common/convert_error.h"

namespace quira::common {

void raiseNotAnInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

} // namespace quira::common
