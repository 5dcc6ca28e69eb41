#pragma once
// Where registered routines live and how they reach a handle. Internal to platform/oracle.

#include "platform/oracle/routines.h"

#include <QString>

struct sqlite3;

namespace ora::detail {

struct RoutineEntry {
    QString name;          // upper case, fully qualified
    Function function;     // set for functions
    Procedure procedure;   // set for procedures
};

// A function or procedure by the name a statement uses (full, or without the schema,
// or a bare name when `bare` is allowed); nullptr when none.
const RoutineEntry *FindFunction(const QStringList &parts, bool bare);
const RoutineEntry *FindProcedure(const QStringList &parts);
// The engine's name of a registered function (letters, digits, underscore only).
QString EngineName(const RoutineEntry &entry);
// Makes the function callable on the handle (once per handle).
void EnsureOnHandle(sqlite3 *handle, const RoutineEntry &entry);
// Registers every routine a view or trigger of the handle's database calls: a connection
// to a database built elsewhere (another program's file, an image) has named none of them
// yet, and the engine refuses the view until it has.
void EnsureSchemaRoutines(sqlite3 *handle);
// Counts the changes to what a name in a statement may resolve to (a routine registered,
// a schema made known): a translation kept from before another change is made again.
quint64 NameResolutionGeneration();
void NoteNameResolutionChanged();

} // namespace ora::detail
