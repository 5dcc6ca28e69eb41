/*
 * Keeps registered functions and procedures in two process-wide tables and resolves the names that
 * statements use against them. A function reaches a SQLite handle through EnsureOnHandle, which
 * binds its entry to one shared callback; that callback converts the arguments, runs the routine
 * and hands back its result or error. Routines in turn run their own SQL through CallContext,
 * whose statements are translated once and kept per handle. Registering a routine also advances a
 * counter by which kept translations can be told to be out of date.
 */
#include "platform/oracle/routine_registry.h"

#include "platform/db/errors.h"
#include "platform/db/sql_params.h"
#include "platform/oracle/engine.h"
#include "platform/oracle/session_data.h"
#include "platform/oracle/translator.h"

#include <sqlite3.h>

#include <map>

namespace ora {

namespace detail {

namespace {

// The routines of one kind by their full names, and by their names without the schema
// ("PKG.FUNC" for "SCHEMA.PKG.FUNC"), by which statements mostly call them: the lookup of
// a name runs for each word of every statement translated.
struct Routines {
    std::map<QString, RoutineEntry> byName;
    // The pointers lead into byName, whose nodes stay where they are as a std::map grows, so later
    // registrations leave them valid.
    std::map<QString, std::vector<std::pair<QString, const RoutineEntry *>>> bySchemaless;

    RoutineEntry &entry(const QString &name)
    {
        // Only a newly added name is indexed. Indexing a repeated registration again would list
        // its schema twice, and find() would then take the name for ambiguous. The split is at the
        // first dot: "QUIRA_FIN.PKG_X.DOBRO" goes under "PKG_X.DOBRO" with schema "QUIRA_FIN".
        auto [it, added] = byName.try_emplace(name);
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (added && dot > 0)
            bySchemaless[name.mid(dot + 1)].emplace_back(name.left(dot), &it->second);
        return it->second;
    }
};

Routines &functionRoutines()
{
    static Routines routines;
    return routines;
}

Routines &procedureRoutines()
{
    static Routines routines;
    return routines;
}

const std::map<QString, RoutineEntry> &functions() { return functionRoutines().byName; }

const RoutineEntry *find(const Routines &routines, const QStringList &parts, bool bare)
{
    const QString full = parts.join(QLatin1Char('.')).toUpper();
    if (auto it = routines.byName.find(full); it != routines.byName.end())
        return &it->second;
    // A single word that is no full name may just as well be a column, so it goes on to the
    // schemaless lookup only when the caller allows it.
    if (parts.size() == 1 && !bare)
        return nullptr;
    // Without the schema: "PKG.FUNC" finds "SCHEMA.PKG.FUNC", "FUNC" finds "SCHEMA.FUNC".
    const auto candidates = routines.bySchemaless.find(full);
    if (candidates == routines.bySchemaless.end())
        return nullptr;
    const RoutineEntry *found = nullptr;
    for (const auto &[schema, entry] : candidates->second) {
        // Tested at lookup, not at registration, so a schema made known later can change the
        // answer. With A.F and B.F registered, "F" finds A.F while only A is known, and nothing
        // once both are.
        if (KnownSchemas().contains(schema)) {
            if (found)
                return nullptr;   // ambiguous: the caller must name the schema
            found = entry;
        }
    }
    return found;
}

void callFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *entry = static_cast<const RoutineEntry *>(sqlite3_user_data(context));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args.append(engine::FromValue(argv[i]));
    // The engine calls this from C code, which an exception must not unwind through, so errors
    // become the SQL function's error result.
    try {
        CallContext call(sqlite3_context_db_handle(context));
        engine::SetResult(context, entry->function(call, args));
    } catch (const db::EDatabaseError &e) {
        sqlite3_result_error(context, e.Message().toUtf8().constData(), -1);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

} // namespace

const RoutineEntry *FindFunction(const QStringList &parts, bool bare) { return find(functionRoutines(), parts, bare); }
const RoutineEntry *FindProcedure(const QStringList &parts) { return find(procedureRoutines(), parts, true); }

// "QUIRA_FIN.PKG_X.DOBRO" becomes "ORAFN_QUIRA_FIN__PKG_X__DOBRO".
QString EngineName(const RoutineEntry &entry)
{
    QString name = entry.name;
    name.replace(QLatin1Char('.'), QLatin1String("__"));
    return QStringLiteral("ORAFN_") + name;
}

void EnsureOnHandle(sqlite3 *handle, const RoutineEntry &entry)
{
    if (!handle)
        return;
    Registration &data = RegistrationOf(handle);
    const QString engineName = EngineName(entry);
    if (data.functions.count(engineName))
        return;
    // The engine keeps the entry's address as user data, so the entry must outlive the handle. The
    // -1 accepts any number of arguments, leaving their count to the routine.
    sqlite3_create_function_v2(handle, engineName.toUtf8().constData(), -1, SQLITE_UTF8,
                               const_cast<RoutineEntry *>(&entry), callFunction, nullptr, nullptr, nullptr);
    data.functions.insert(engineName);
}

void EnsureSchemaRoutines(sqlite3 *handle)
{
    sqlite3_stmt *statement = nullptr;
    // The underscore is escaped because LIKE would otherwise match any character there. Rows whose
    // sql is Null, such as automatic indexes, fail the LIKE and never reach the text conversion
    // below.
    if (sqlite3_prepare_v2(handle, "SELECT sql FROM main.sqlite_master WHERE sql LIKE '%ORAFN\\_%' ESCAPE '\\'", -1,
                           &statement, nullptr)
        != SQLITE_OK)
        return;
    QString schema;
    while (sqlite3_step(statement) == SQLITE_ROW)
        schema += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) + QLatin1Char('\n');
    sqlite3_finalize(statement);
    if (schema.isEmpty())
        return;
    for (const auto &[name, entry] : functions()) {
        // A plain substring test: a name that begins another one matches too, which merely
        // registers one function more. Case is ignored, as the engine does for function names.
        if (schema.contains(EngineName(entry), Qt::CaseInsensitive))
            EnsureOnHandle(handle, entry);
    }
}

quint64 &generation()
{
    static quint64 value = 0;
    return value;
}

quint64 NameResolutionGeneration() { return generation(); }
void NoteNameResolutionChanged() { ++generation(); }

} // namespace detail

namespace {
// Gives the upper-case form that find() compares with: " pkg.f " becomes "PKG.F". An empty name or
// one with a space inside throws before any table is touched.
QString normalized(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty() || n.contains(QLatin1Char(' ')))
        throw db::EDatabaseError(QStringLiteral("Nome de rotina inválido: '%1'").arg(name));
    return n;
}
} // namespace

void RegisterFunction(const QString &qualifiedName, Function function)
{
    const QString n = normalized(qualifiedName);
    // Registering a name again overwrites the same entry, so handles already bound to it call the
    // new function from then on.
    auto &entry = detail::functionRoutines().entry(n);
    entry.name = n;
    entry.function = std::move(function);
    detail::NoteNameResolutionChanged();
}

void RegisterProcedure(const QString &qualifiedName, Procedure procedure)
{
    const QString n = normalized(qualifiedName);
    auto &entry = detail::procedureRoutines().entry(n);
    entry.name = n;
    entry.procedure = std::move(procedure);
    detail::NoteNameResolutionChanged();
}

// A name without its schema that fits several known schemas counts as absent here.
bool HasRoutine(const QString &name)
{
    const QStringList parts = name.trimmed().split(QLatin1Char('.'));
    return detail::FindFunction(parts, true) || detail::FindProcedure(parts);
}

namespace {
// The routine statement of `sql` on the handle, translated and compiled on first use.
engine::KeptStatement &prepared(sqlite3 *handle, const QString &sql)
{
    // Keyed by the SQL text exactly as the routine wrote it, so values belong in `args`: text
    // built with values inside would add an entry for each value.
    auto &cache = detail::RegistrationOf(handle).routineStatements;
    if (auto it = cache.find(sql); it != cache.end())
        return *it->second;
    const QString translated = TranslateStatement(handle, sql);
    // The names are read from the translated text, the same text whose parameters are replaced. A
    // name used twice takes one argument: a select with :1, :2, :2, :3 is given three.
    const QString engine = db::sqlparams::ToPositional(translated, db::sqlparams::Names(translated));
    return *cache.emplace(sql, std::make_unique<engine::KeptStatement>(engine)).first->second;
}
} // namespace

QVariant CallContext::SelectValue(const QString &sql, const QVariantList &args) const
{
    const auto rows = engine::Select(m_handle, prepared(m_handle, sql), args, sql);
    // No row and a Null in the first column look the same to the caller; SelectRows tells them
    // apart.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

QList<QVariantList> CallContext::SelectRows(const QString &sql, const QVariantList &args) const
{
    return engine::Select(m_handle, prepared(m_handle, sql), args, sql);
}

int CallContext::Exec(const QString &sql, const QVariantList &args) const
{
    return engine::Exec(m_handle, prepared(m_handle, sql), args, sql);
}

} // namespace ora
