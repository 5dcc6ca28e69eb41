#pragma once
// The database server stand-in over SQLite. Install() makes it the dialect of every
// connection: Oracle statements are translated (schema-qualified names kept in one
// database, DUAL, sequences, SYSDATE, USER/UID, package functions, anonymous blocks,
// ALL_TAB_COLUMNS, SET ROLE) and the server's built-in functions and the registered
// stored routines are available on each handle.

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace ora {

// Idempotent. Registers the standard routines and sets the default dialect.
void Install();

// The database role's password, a setting of the installation; "SET ROLE <role>
// IDENTIFIED BY <password>" is accepted only with it. Empty: every role is refused.
void SetRolePassword(const QString &password);

// Schemas whose "SCHEMA.OBJECT" names are kept as one object name.
const QStringList &KnownSchemas();
// Adds a schema name (upper case) to the known ones.
void AddSchema(const QString &schema);

// Letters, digits and underscore, with at most one dot between two such names.
bool IsValidSequenceName(const QString &name);

// State of one database session (one engine handle).
struct Session {
    QVariant empresa;            // PKG_QUIRA.SET_EMPRESA / GET_EMPRESA
    QVariant noInsert;           // get_NO_INSERT (1 denies)
    QVariant noUpdate;           // get_NO_UPDATE
    QVariant noDelete;           // get_NO_DELETE
    QString userName = QStringLiteral("QUIRA");   // USER
    int uid = 1;                                  // UID
    QString role;                // the role enabled by SET ROLE
    QString dateFormat = QStringLiteral("DD/MM/YYYY");  // set by SET_NLS_PARAMETERS
    QChar decimalSeparator = QLatin1Char(',');
};

// The session of a handle the dialect attached (created on first use).
Session &SessionOf(sqlite3 *handle);

} // namespace ora
