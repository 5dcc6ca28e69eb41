#pragma once
// The schema scripts of the checkout the host was built from. Only checkout_schema.cpp is
// compiled with the checkout's folder on its command line, so that the host's other units
// compile to the same object in every clone and a second clone finds them in the
// compiler cache.

#include <QString>

namespace host {

QString checkoutSchemaFolder();

} // namespace host
