#pragma once
// What this copy of the stand-in's code has registered on a handle. Internal to
// platform/oracle. The session's values are not here (see ora::Session): the host and
// the module library each carry a copy of this code, and each keeps its own record of
// the functions it put on a shared handle.

#include "platform/oracle/oracle.h"

#include <QString>
#include <map>
#include <set>

struct sqlite3;

namespace ora::detail {

struct Registration {
    std::set<QString> functions;   // engine names registered on the handle
    bool attached = false;         // builtins, DUAL, dictionary view and temporary tables
    // The engine text of each statement the stored routines ran on the handle: a list
    // query calls them for every row, and their statements never change.
    std::map<QString, QString> routineStatements;
};

// Forgotten when the handle closes or when another copy of this code takes the handle
// over (its functions then replace ours, and ours must be registered again).
Registration &RegistrationOf(sqlite3 *handle);
void RegisterBuiltins(sqlite3 *handle);
const QString &RolePassword();

} // namespace ora::detail

namespace ora {
// Functions, DUAL, sequences table, dictionary view and temporary tables on a handle.
void AttachSession(sqlite3 *handle);
}
