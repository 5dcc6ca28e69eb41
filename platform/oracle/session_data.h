#pragma once
// Per-handle state of the server stand-in. Internal to platform/oracle.

#include "platform/oracle/oracle.h"

#include <QString>
#include <map>
#include <set>

struct sqlite3;

namespace ora::detail {

struct SessionData {
    Session session;
    std::set<QString> functions;           // engine names registered on the handle
    std::map<QString, qint64> currentValues; // CURRVAL of each sequence used
    bool attached = false;
};

SessionData &DataOf(sqlite3 *handle);
void RegisterBuiltins(sqlite3 *handle);
const QString &RolePassword();

} // namespace ora::detail

namespace ora {
// Functions, DUAL, sequences table and dictionary view on a handle (once).
void AttachSession(sqlite3 *handle);
}
