#include "platform/oracle/oracle.h"

#include "platform/db/dialect.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/session_data.h"
#include "platform/oracle/translator.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <memory>

namespace ora {

namespace detail {

namespace {
std::map<sqlite3 *, std::unique_ptr<SessionData>> &sessions()
{
    static std::map<sqlite3 *, std::unique_ptr<SessionData>> map;
    return map;
}

void anchorCall(sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_null(context); }

// The engine drops this function when the handle closes: the session goes with it.
void anchorGone(void *handle) { sessions().erase(static_cast<sqlite3 *>(handle)); }

QString &rolePasswordSlot()
{
    static QString password;
    return password;
}
} // namespace

SessionData &DataOf(sqlite3 *handle)
{
    auto &slot = sessions()[handle];
    if (!slot) {
        slot = std::make_unique<SessionData>();
        sqlite3_create_function_v2(handle, "ORA_SESSION_ANCHOR", 0, SQLITE_UTF8, handle, anchorCall, nullptr, nullptr,
                                   anchorGone);
    }
    return *slot;
}

const QString &RolePassword() { return rolePasswordSlot(); }

} // namespace detail

Session &SessionOf(sqlite3 *handle) { return detail::DataOf(handle).session; }

void SetRolePassword(const QString &password) { detail::rolePasswordSlot() = password; }

namespace {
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
    if (!upper.isEmpty() && !schemas().contains(upper))
        schemas().append(upper);
}

bool IsValidSequenceName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
    return pattern.match(name).hasMatch();
}

void AttachSession(sqlite3 *handle)
{
    detail::SessionData &data = detail::DataOf(handle);
    if (data.attached)
        return;
    data.attached = true;
    detail::RegisterBuiltins(handle);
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
    // A read-only database keeps working without sequences.
    sqlite3_exec(handle,
                 "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCE (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL,"
                 " INCREMENT_BY INTEGER NOT NULL DEFAULT 1)",
                 nullptr, nullptr, nullptr);
}

void Install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterStandardRoutines();
    db::SetDefaultDialect(std::make_shared<OracleDialect>());
}

} // namespace ora
