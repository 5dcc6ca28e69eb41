#pragma once
// The script that makes QUIRA_ORA on a server database (pg_schema.h runs it).

#include <QString>

namespace ora::detail {

QString OracleFunctionsScript();
// The stored routines the schema's own views and scripts call, as functions of their
// schemas; made before the tables they read (the server checks their bodies when called).
QString StoredRoutinesScript();
// The routines of a title's detail and the error package's (part of StoredRoutinesScript).
QString DetailRoutinesScript();
// The texts a payment receipt joins from the titles of its list.
QString ReceiptListsScript();

} // namespace ora::detail
