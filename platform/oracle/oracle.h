#pragma once
// The database server stand-in over SQLite. Install() makes it the dialect of every
// connection: Oracle statements are translated (schema-qualified names kept in one
// database, DUAL, sequences, SYSDATE, USER/UID, package functions, anonymous blocks,
// ALL_TAB_COLUMNS, SET ROLE) and the server's built-in functions and the registered
// stored routines are available on each handle.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct sqlite3;

namespace db {
class PgConnection;
class TDatabase;
}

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

// Makes `table` (an owner's table: "QUIRA.QUIRA_SESSION") one whose rows the connection
// `database` keeps to itself from here on, as a global temporary table's, and starts them
// empty: for a database the connection cannot write, where the rows of a session of its
// own must still go somewhere. The database's own rows are not seen on that connection.
void KeepRowsInSession(db::TDatabase &database, const QString &table);

// State of one database session (one engine handle). It lives with the connection
// itself, in a temporary table of the handle, not in this code's memory: the host
// program and the module library each carry their own copy of this code, and both must
// see the same session when the host hands its connection over. Being a table, a value
// set inside a transaction goes back with its rollback.
//
// On a server the session is the server's own: each value is a setting of the server
// session ("quira.empresa", "quira.user", ...), which the schema's functions read too,
// and which goes back with a rollback just the same.
class Session {
public:
    explicit Session(sqlite3 *handle) : m_handle(handle) {}
    explicit Session(db::PgConnection *server) : m_handle(nullptr), m_server(server) {}

    QVariant empresa() const;            // PKG_QUIRA.SET_EMPRESA / GET_EMPRESA
    void setEmpresa(const QVariant &empresa);
    QVariant noInsert() const;           // get_NO_INSERT (1 denies)
    void setNoInsert(const QVariant &value);
    QVariant noUpdate() const;           // get_NO_UPDATE
    void setNoUpdate(const QVariant &value);
    QVariant noDelete() const;           // get_NO_DELETE
    void setNoDelete(const QVariant &value);
    QString role() const;                // the role enabled by SET ROLE
    void setRole(const QString &role);
    QString dateFormat() const;          // "DD/MM/YYYY" unless SET_NLS_PARAMETERS says otherwise
    void setDateFormat(const QString &format);
    QChar decimalSeparator() const;      // ',' unless SET_NLS_PARAMETERS says otherwise
    void setDecimalSeparator(QChar separator);
    // CURRVAL of a sequence: none before its first NEXTVAL in this session.
    std::optional<qint64> currentValue(const QString &sequence) const;
    void setCurrentValue(const QString &sequence, qint64 value);

    // The account the session logged in with (USER): the stand-in's one account, "QUIRA",
    // until a login names another. UID stays that account's.
    QString userName() const;
    void setUserName(const QString &name);
    int uid() const { return 1; }                                  // UID

private:
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);

    sqlite3 *m_handle;
    db::PgConnection *m_server = nullptr;
};

// The session of a handle the dialect attached.
Session SessionOf(sqlite3 *handle);
// The session of an open connection, on whichever engine it is.
Session SessionOf(const db::TDatabase &database);

} // namespace ora
