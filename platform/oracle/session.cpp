/*
 * Keeps the state of a database session and prepares SQLite handles for Oracle-style statements. A
 * Session stores its values by name, as settings on a PostgreSQL connection or as rows of a
 * temporary table on a SQLite handle, and the named accessors add only a key and, for some, a
 * default. Separately, a process-wide map gives each SQLite handle a Registration, which holds its
 * attached flag, kept statements and translations and goes when the handle's anchor function is
 * dropped. AttachSession does its setup once per Registration until AttachSessionAgain clears the
 * flag. Install sets up what the whole process shares: the standard routines and the default
 * dialect.
 */
#include "platform/oracle/oracle.h"

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/engine_errors.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/oracle/engine.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routine_registry.h"
#include "platform/oracle/session_data.h"
#include "platform/oracle/translator.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <memory>
#include <utility>

namespace ora {

namespace detail {

namespace {
// A Registration can be neither copied nor moved, so the unique_ptr is what lets anchorGone take
// one out of the map whole.
std::map<sqlite3 *, std::unique_ptr<Registration>> &registrations()
{
    static std::map<sqlite3 *, std::unique_ptr<Registration>> map;
    return map;
}

// The result doesn't matter: the function is registered for the sake of its destructor callback,
// anchorGone.
void anchorCall(sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_null(context); }

// The engine drops this function when the handle closes, or when another copy of this
// code registers its own anchor: either way what we registered there is gone.
void anchorGone(void *handle)
{
    auto &map = registrations();
    const auto it = map.find(static_cast<sqlite3 *>(handle));
    if (it == map.end())
        return;
    // Out of the map before its statements are finalized.
    const std::unique_ptr<Registration> gone = std::move(it->second);
    map.erase(it);
}

QString &rolePasswordSlot()
{
    static QString password;
    return password;
}

// VALUE has no declared type, so SQLite keeps numbers as numbers and text as text. The primary key
// on NAME is what makes INSERT OR REPLACE overwrite a value instead of adding a second row.
const char *const kStateTable =
    "CREATE TEMP TABLE IF NOT EXISTS ORA_SESSION_STATE (NAME TEXT PRIMARY KEY, VALUE)";

// Called before each write, so that a handle AttachSession never saw can hold session values too.
void ensureStateTable(sqlite3 *handle)
{
    if (sqlite3_exec(handle, kStateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db::EDatabaseError(QStringLiteral("Não foi possível guardar o estado da sessão: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(handle))));
}

// Every connection has its own rows of each global temporary table: the definitions
// that CREATE GLOBAL TEMPORARY TABLE (and CREATE INDEX on such a table) left in the
// database are created on each handle, in the order they were made, tables before the
// indexes on them.
void createTemporaryTables(sqlite3 *handle)
{
    // The definitions are read to the end and the query finalized before the first one runs, so no
    // open read stands in the way of the creations. Without an ORA_TEMPORARY_TABLE the prepare
    // fails and the list stays empty. The outcome of each definition is ignored, so one that fails
    // doesn't stop those after it.
    QList<QByteArray> definitions;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT DEFINITION FROM main.ORA_TEMPORARY_TABLE ORDER BY rowid", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            definitions << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const QByteArray &definition : definitions)
        sqlite3_exec(handle, definition.constData(), nullptr, nullptr, nullptr);
}

// The prefix keeps a sequence called USER or ROLE apart from the session value of that name.
QString currentValueName(const QString &sequence) { return QStringLiteral("CURRVAL:") + sequence; }
} // namespace

Registration &RegistrationOf(sqlite3 *handle)
{
    auto &slot = registrations()[handle];
    if (!slot) {
        slot = std::make_unique<Registration>();
        // The handle is passed as the function's user data, which SQLite hands to anchorGone, and
        // that is how the right map entry is found.
        sqlite3_create_function_v2(handle, "ORA_SESSION_ANCHOR", 0, SQLITE_UTF8, handle, anchorCall, nullptr, nullptr,
                                   anchorGone);
    }
    return *slot;
}

Registration *FindRegistration(sqlite3 *handle)
{
    auto &map = registrations();
    const auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second.get();
}

// Finalizing a null statement does nothing in SQLite, so a handle whose session was never read
// needs no check.
Registration::~Registration() { sqlite3_finalize(sessionRead); }

void ReleaseRoutineStatements(sqlite3 *handle)
{
    Registration *data = FindRegistration(handle);
    if (!data)
        return;
    // The last statement of a handle already closed ends it, and its registration with
    // it: the statements leave the registration before any is finalized.
    const auto statements = std::move(data->routineStatements);
    // A moved-from map is only promised to be valid, not empty, hence the explicit clear.
    data->routineStatements.clear();
    data->translations.clear();
    sqlite3_stmt *const read = std::exchange(data->sessionRead, nullptr);
    sqlite3_finalize(read);
    (void)statements;
}

const QString &RolePassword() { return rolePasswordSlot(); }

} // namespace detail

Session SessionOf(sqlite3 *handle) { return Session(handle); }

// A database connected to a server keeps its session there; otherwise the SQLite handle carries
// it.
Session SessionOf(const db::TDatabase &database)
{
    return database.Server() ? Session(database.Server()) : Session(database.Handle());
}

namespace {

// The server setting that keeps a session value: its name in letters, digits and _.
QString serverSettingOf(const QString &name)
{
    // For example, CURRVAL:QUIRA.PEDIDO becomes quira.currval_quira_pedido. PostgreSQL takes
    // settings of one's own only under a prefix with a dot.
    QString setting = name.toLower();
    for (QChar &c : setting)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QStringLiteral("quira.") + setting;
}

QVariant serverValue(db::PgConnection &server, const QString &name)
{
    // The second argument of current_setting gives NULL for a setting never made, instead of an
    // error. NULLIF turns the empty text that setServerValue writes for a null back into NULL, so
    // an empty string also reads as null here.
    const db::EngineRows rows = server.Run(QStringLiteral("SELECT NULLIF(current_setting($1, true), '')"), {serverSettingOf(name)});
    return rows.rows.empty() ? QVariant() : rows.rows.front().front();
}

void setServerValue(db::PgConnection &server, const QString &name, const QVariant &value)
{
    // The false makes the setting last for the session and not just for the current transaction.
    // Settings hold text only, so numbers come back as strings and readers such as currentValue
    // convert them.
    server.Run(QStringLiteral("SELECT set_config($1, $2, false)"),
               {serverSettingOf(name), value.isNull() ? QString() : value.toString()});
}

} // namespace

QVariant Session::value(const QString &name) const
{
    if (m_server)
        return serverValue(*m_server, name);
    static const char kRead[] = "SELECT VALUE FROM temp.ORA_SESSION_STATE WHERE NAME = ?1";
    // Kept compiled on the handles this side attached; read once on any other.
    detail::Registration *data = detail::FindRegistration(m_handle);
    sqlite3_stmt *stmt = data ? data->sessionRead : nullptr;
    // No table yet: nothing was ever set on this handle.
    if (!stmt && sqlite3_prepare_v2(m_handle, kRead, -1, &stmt, nullptr) != SQLITE_OK) {
        // The failed prepare leaves a null statement, and sessionRead stays null, so the next read
        // tries again once setValue may have made the table.
        sqlite3_finalize(stmt);
        return QVariant();
    }
    if (data)
        data->sessionRead = stmt;
    QVariant result;
    engine::Bind(stmt, 1, name);
    // The value has to be converted before the reset or finalize below, which ends the life of the
    // column's memory.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = engine::FromValue(sqlite3_column_value(stmt, 0));
    if (data) {
        // A kept statement left on its row would hold a read open on the handle, and the next call
        // could not bind a new name to it.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        sqlite3_finalize(stmt);
    }
    return result;
}

void Session::setValue(const QString &name, const QVariant &value)
{
    if (m_server) {
        setServerValue(*m_server, name, value);
        return;
    }
    // Both steps work on the temp schema, so the values belong to this connection and vanish with
    // it.
    detail::ensureStateTable(m_handle);
    engine::Exec(m_handle, QStringLiteral("INSERT OR REPLACE INTO temp.ORA_SESSION_STATE (NAME, VALUE) VALUES (?1, ?2)"),
                 {name, value}, QStringLiteral("ORA_SESSION_STATE"));
}

QVariant Session::empresa() const { return value(QStringLiteral("EMPRESA")); }
void Session::setEmpresa(const QVariant &empresa) { setValue(QStringLiteral("EMPRESA"), empresa); }
QVariant Session::noInsert() const { return value(QStringLiteral("NO_INSERT")); }
void Session::setNoInsert(const QVariant &v) { setValue(QStringLiteral("NO_INSERT"), v); }
QVariant Session::noUpdate() const { return value(QStringLiteral("NO_UPDATE")); }
void Session::setNoUpdate(const QVariant &v) { setValue(QStringLiteral("NO_UPDATE"), v); }
QVariant Session::noDelete() const { return value(QStringLiteral("NO_DELETE")); }
void Session::setNoDelete(const QVariant &v) { setValue(QStringLiteral("NO_DELETE"), v); }
// Never empty: a user not set, or set to blanks that setUserName trims away, reads as QUIRA.
QString Session::userName() const
{
    const QString name = value(QStringLiteral("USER")).toString();
    return name.isEmpty() ? QStringLiteral("QUIRA") : name;
}
void Session::setUserName(const QString &name) { setValue(QStringLiteral("USER"), name.trimmed().toUpper()); }
QString Session::role() const { return value(QStringLiteral("ROLE")).toString(); }
void Session::setRole(const QString &role) { setValue(QStringLiteral("ROLE"), role); }

QString Session::dateFormat() const
{
    const QString format = value(QStringLiteral("NLS_DATE_FORMAT")).toString();
    return format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format;
}

void Session::setDateFormat(const QString &format) { setValue(QStringLiteral("NLS_DATE_FORMAT"), format); }

// Only the first character of the stored text counts, and a comma stands in when there is none.
QChar Session::decimalSeparator() const
{
    const QString separator = value(QStringLiteral("NLS_DECIMAL")).toString();
    return separator.isEmpty() ? QLatin1Char(',') : separator.at(0);
}

void Session::setDecimalSeparator(QChar separator) { setValue(QStringLiteral("NLS_DECIMAL"), QString(separator)); }

// Has no value until setCurrentValue was called for the sequence in this session, which tells "not
// drawn yet" from a real 0.
std::optional<qint64> Session::currentValue(const QString &sequence) const
{
    const QVariant v = value(detail::currentValueName(sequence));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

void Session::setCurrentValue(const QString &sequence, qint64 value)
{
    setValue(detail::currentValueName(sequence), value);
}

void SetRolePassword(const QString &password) { detail::rolePasswordSlot() = password; }

namespace {
// Names are held in upper case, so callers must upper-case an owner before looking it up, as
// AddSchema does.
QStringList &schemas()
{
    static QStringList list = {QStringLiteral("QUIRA"),      QStringLiteral("QUIRA_FIN"), QStringLiteral("QUIRA_FIS"),
                               QStringLiteral("QUIRA_MAT"),  QStringLiteral("QUIRA_RH"),  QStringLiteral("QUIRA_VEN"),
                               QStringLiteral("QUIRA_GER"),  QStringLiteral("QUIRA_PEC"), QStringLiteral("QUIRA_ACAD"),
                               QStringLiteral("QUIRA_PCP"),  QStringLiteral("QUIRA_COOP")};
    return list;
}
} // namespace

const QStringList &KnownSchemas() { return schemas(); }

void AddSchema(const QString &schema)
{
    const QString upper = schema.trimmed().toUpper();
    if (!upper.isEmpty() && !schemas().contains(upper)) {
        schemas().append(upper);
        // Reached only when the list really grew; a blank or repeated name changes nothing and
        // gives no notice.
        detail::NoteNameResolutionChanged();
    }
}

// Allows one optional owner: PEDIDO and QUIRA.PEDIDO match, A.B.C does not. No quote character can
// match, which KeepRowsInSession relies on when it puts a name between double quotes.
bool IsValidSequenceName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
    return pattern.match(name).hasMatch();
}

void AttachSession(sqlite3 *handle)
{
    detail::Registration &data = detail::RegistrationOf(handle);
    if (data.attached)
        return;
    // Set before the work starts, so a call that comes back here for the same handle during the
    // setup returns at once.
    data.attached = true;
    detail::RegisterBuiltins(handle);
    // The dictionary view splits a table's name at its first dot: in QUIRA_FIN.CONTA the dot is
    // character 10, so the owner is characters 1 to 9 and the table starts at 11. Column numbers
    // gain 1 because SQLite counts them from 0. DUAL gets its row only when it has none, so
    // running this again doesn't add a second.
    static const char *const setup[] = {
        "PRAGMA case_sensitive_like = ON",
        "CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY TEXT)",
        "INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL)",
        "CREATE TEMP VIEW IF NOT EXISTS ORA_ALL_TAB_COLUMNS AS"
        " SELECT upper(substr(m.name, 1, instr(m.name, '.') - 1)) AS OWNER,"
        " upper(substr(m.name, instr(m.name, '.') + 1)) AS TABLE_NAME,"
        " upper(p.name) AS COLUMN_NAME, upper(p.type) AS DATA_TYPE, p.cid + 1 AS COLUMN_ID,"
        " CASE p.\"notnull\" WHEN 1 THEN 'N' ELSE 'Y' END AS NULLABLE"
        " FROM main.sqlite_master m JOIN pragma_table_info(m.name) p"
        " WHERE m.type IN ('table', 'view') AND instr(m.name, '.') > 0",
    };
    for (const char *sql : setup)
        sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    sqlite3_exec(handle, detail::kStateTable, nullptr, nullptr, nullptr);
    detail::createTemporaryTables(handle);
    // A read-only database keeps working without sequences.
    sqlite3_exec(handle,
                 "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCE (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL,"
                 " INCREMENT_BY INTEGER NOT NULL DEFAULT 1)",
                 nullptr, nullptr, nullptr);
    detail::EnsureSchemaRoutines(handle);
}

void KeepRowsInSession(db::TDatabase &database, const QString &table)
{
    const QString name = table.trimmed().toUpper();
    if (!name.contains(QLatin1Char('.')) || !IsValidSequenceName(name))
        throw db::EDatabaseError(QStringLiteral("Nome de tabela inválido: %1").arg(table));
    // WHERE 0 copies the columns without any row. SQLite looks in temp before main, so from here
    // on statements that name the table without a schema use this connection's copy. A second call
    // leaves the existing copy and its rows alone. Keys, defaults and constraints are not carried
    // over by CREATE TABLE AS.
    const QByteArray sql = "CREATE TEMP TABLE IF NOT EXISTS \"" + name.toUtf8() + "\" AS SELECT * FROM main.\""
                           + name.toUtf8() + "\" WHERE 0";
    if (sqlite3_exec(database.Handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db::EngineError(database.Handle(), sqlite3_errcode(database.Handle()), QString::fromUtf8(sql));
}

void AttachSessionAgain(sqlite3 *handle)
{
    // The kept statements and translations go first, so that none made on the former database is
    // used after the setup runs again.
    detail::ReleaseRoutineStatements(handle);
    detail::RegistrationOf(handle).attached = false;
    AttachSession(handle);
}

void Install()
{
    // Later calls return at once, so callers such as CopyToServer may call this without knowing
    // whether it was done.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterStandardRoutines();
    db::SetDefaultDialect(std::make_shared<OracleDialect>());
}

} // namespace ora
