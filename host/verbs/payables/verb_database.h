#pragma once
// The host's database as the payables verbs read it without the library: the dialect
// installed, the database opened (created with the demo rows on first use) under the
// name "Data_Base", and the session's company set.

#include "host/host_session.h"
#include "host/verb.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"

namespace host::payables {

class VerbDatabase {
public:
    explicit VerbDatabase(const HostOptions &options) : database(QStringLiteral("Data_Base"))
    {
        ora::Install();
        ora::OpenOrCreate(database, options.databasePath, HostSession::schemaFolder(), true);
        db::TQuery empresa(QStringLiteral("Data_Base"));
        empresa.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;"));
        empresa.ParamByName(QStringLiteral("empresa"))->SetAsInteger(options.company);
        empresa.ExecSQL();
    }
    db::TDatabase database;
};

} // namespace host::payables
