#pragma once
// The host ERP's side of the hand-over: its own database (created from schema/ with the
// demo rows on first use), its open connection, the parameter rows it leaves in
// QUIRA.QUIRA_SESSION, and the loaded library.

#include "host/module_library.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
namespace db {
class TDatabase;
}

namespace host {

class HostSession {
public:
    HostSession();
    ~HostSession();

    // Opens the database file, creating it from schema/ (and schema/demo/ when
    // `withDemoRows`) when it does not exist yet. The demo's remittance folder is
    // demoRemittanceFolder(), created then; the demo installation's settings get a role
    // password when they have none (ensureDemoRolePassword).
    // `path` may name a server's database instead ("postgresql://..."): its schema and
    // demo rows are made there when it has none, and the connection enables QUIRA_USER.
    void openDatabase(const QString &path, bool withDemoRows = true);
    // Connects `database` to the server's database at `address` as openDatabase does,
    // creating the schema (and the demo rows) on an empty one, and enables QUIRA_USER.
    static void openOnServer(db::TDatabase &database, const QString &address, bool withDemoRows);
    // The folder the demo's payment parameters send remittance files to: "remessa/"
    // beside the database, the user's own.
    static QString demoRemittanceFolder(const QString &databasePath);
    // Raises UsageError when the database has no such company.
    void requireCompany(int company);
    // The ERP's login: the connection works as the database user `user` (USER), one the
    // database grants a company; empty keeps the stand-in's own account. Raises
    // UsageError for a user the database does not know.
    void logIn(const QString &user);
    QString databasePath() const { return m_databasePath; }
    db::TDatabase &database();
    // The open engine as DBSync takes it (platform/db/engine_handle.h).
    void *engineHandle() const;
    // The database as a message names it: the file, or the server's host and database.
    QString shownDatabase() const;

    // The rows "*BDE*" + name the ERP leaves for DBSync, numbered in this order.
    void writeHandOver(const std::vector<std::pair<QString, QString>> &parameters);
    // What the ERP passes by default: LANGUAGE and DEFAULT COMPANY from the host's
    // settings (1 and 1), and the installation's account name.
    static std::vector<std::pair<QString, QString>> defaultHandOver(int language, int company);

    ModuleLibrary &library() { return m_library; }
    // Sets the ERP's company on its connection, leaves the hand-over rows, loads the
    // library and hands the connection over (DBSync).
    void start(const QString &libraryPath, const std::vector<std::pair<QString, QString>> &handOver,
               int company = 1);
    // LibExit and dlclose.
    void stop();

    // The company current on the shared connection, as the module sees it.
    int currentCompany();
    // The module's active language, as its captions show: 1, 2 or 3.
    static int activeLanguage();
    static QString languageName();

    // The folder holding schema/ (the source tree, or $QUIRA_SCHEMA_DIR).
    static QString schemaFolder();

    // The main window the entries open their screens over; null when a verb runs an
    // entry without it.
    QWidget *window() const { return m_window; }
    void setWindow(QWidget *window) { m_window = window; }

private:
    void openServer(const QString &address, bool withDemoRows);
    void useOwnDemoFolder();

    std::unique_ptr<db::TDatabase> m_database;
    QString m_databasePath;
    ModuleLibrary m_library;
    QWidget *m_window = nullptr;
};

} // namespace host
