/*
 * Opens the named connection, on a server or in a local file according to the form of the path,
 * and sets the company on it before anyone uses it.
 */
#include "host/module_database.h"

#include "host/host_session.h"

#include "platform/db/database.h"
#include "platform/db/server_address.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"

#include <QDir>
#include <QFileInfo>

namespace host {

ModuleDatabase::ModuleDatabase(const HostOptions &options)
{
    ora::Install();
    m_database = std::make_unique<db::TDatabase>(QStringLiteral("Data_Base"));
    if (db::IsServerAddress(options.databasePath)) {
        HostSession::openOnServer(*m_database, options.databasePath, true);
    } else {
        // The file's folder is made first, as a database file cannot be created in a missing one.
        QDir().mkpath(QFileInfo(options.databasePath).absolutePath());
        ora::OpenOrCreate(*m_database, options.databasePath, HostSession::schemaFolder(), true);
    }
    // Finds the connection by the name given above, so it must come after the opening.
    db::TQuery empresa(QStringLiteral("Data_Base"));
    empresa.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;"));
    empresa.ParamByName(QStringLiteral("empresa"))->SetAsInteger(options.company);
    empresa.ExecSQL();
}

ModuleDatabase::~ModuleDatabase() { m_database->Close(); }

} // namespace host
