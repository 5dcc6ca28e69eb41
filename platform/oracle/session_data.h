#pragma once
// What this copy of the stand-in's code has registered on a handle. Internal to
// platform/oracle. The session's values are not here (see ora::Session): the host and
// the module library each carry a copy of this code, and each keeps its own record of
// the functions it put on a shared handle.

#include "platform/db/dialect.h"
#include "platform/oracle/engine.h"
#include "platform/oracle/oracle.h"

#include <QString>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

struct sqlite3;

namespace ora::detail {

struct Registration {
    std::set<QString> functions;   // engine names registered on the handle
    bool attached = false;         // builtins, DUAL, dictionary view and temporary tables
    // Each statement the stored routines ran on the handle, by its Oracle text, compiled
    // once: a list query calls them for every row, and their statements never change.
    std::unordered_map<QString, std::unique_ptr<engine::KeptStatement>> routineStatements;
    // Each statement's translation by its Oracle text, as made on the schema and the names
    // of `stamp`: a screen opens the same statements again and again.
    struct KeptTranslation {
        std::array<qint64, 3> stamp;
        db::Translation translation;
    };
    std::unordered_map<QString, KeptTranslation> translations;
    // The read of one session value, which built-ins such as TO_CHAR do on every call.
    sqlite3_stmt *sessionRead = nullptr;

    Registration() = default;
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;
    ~Registration();
};

// Forgotten when the handle closes or when another copy of this code takes the handle
// over (its functions then replace ours, and ours must be registered again).
Registration &RegistrationOf(sqlite3 *handle);
// This copy's registration of the handle, without making one (nullptr when none).
Registration *FindRegistration(sqlite3 *handle);
// Finalizes the routines' statements on the handle (they are compiled again when next
// needed), so that the handle can really close.
void ReleaseRoutineStatements(sqlite3 *handle);
void RegisterBuiltins(sqlite3 *handle);
// LISTAGG's aggregate (listagg.cpp), which RegisterBuiltins registers with the others.
void RegisterListagg(sqlite3 *handle);
const QString &RolePassword();

} // namespace ora::detail

namespace ora {
// Functions, DUAL, sequences table, dictionary view and temporary tables on a handle.
void AttachSession(sqlite3 *handle);
// The same again on a handle whose main database was replaced whole (a database image):
// its temporary tables are the new database's.
void AttachSessionAgain(sqlite3 *handle);
}
