/*
 * Gives the routine, schema and session functions bodies that do no work: nothing is registered,
 * opened or run, and the results are empty, zero or false. Several of them, Install and
 * KnownSchemas among them, are also defined in session.cpp, so one program can link only one of
 * the two.
 */
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/schema_loader.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace ora {
void Install() {}
void SetRolePassword(const QString &) {}
// Static because a reference is returned; the list stays empty, so no owner is ever found in it.
const QStringList &KnownSchemas() { static QStringList s; return s; }
void AddSchema(const QString &) {}
bool IsValidSequenceName(const QString &) { return false; }
// One Session serves all handles.
Session &SessionOf(sqlite3 *) { static Session s; return s; }
// The empty braces give an invalid QVariant, which also counts as null.
QVariant CallContext::SelectValue(const QString &, const QVariantList &) const { return {}; }
QList<QVariantList> CallContext::SelectRows(const QString &, const QVariantList &) const { return {}; }
int CallContext::Exec(const QString &, const QVariantList &) const { return 0; }
void RegisterFunction(const QString &, Function) {}
void RegisterProcedure(const QString &, Procedure) {}
bool HasRoutine(const QString &) { return false; }
void RegisterStandardRoutines() {}
QStringList SplitStatements(const QString &) { return {}; }
std::vector<SchemaScript> ReadSchemaScripts(const QString &, bool) { return {}; }
void LoadSchema(db::TDatabase &, const std::vector<SchemaScript> &) {}
void LoadSchemaDir(db::TDatabase &, const QString &, bool) {}
void OpenOrCreate(db::TDatabase &, const QString &, const QString &, bool) {}
void OpenOrCreate(db::TDatabase &, const QString &, const std::vector<SchemaScript> &) {}
void OpenInMemory(db::TDatabase &, const std::vector<SchemaScript> &) {}
}
