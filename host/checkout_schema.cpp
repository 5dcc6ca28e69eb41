/*
 * Gives the schema folder's path, fixed at compile time.
 */
#include "host/checkout_schema.h"

namespace host {

// The macro must expand to a quoted literal to concatenate.
QString checkoutSchemaFolder() { return QStringLiteral(QUIRA_SOURCE_DIR "/schema"); }

} // namespace host
