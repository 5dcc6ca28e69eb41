#pragma once
// What a verb needs to run the module's own code in quira-host's process, without the
// library: the module's shared connection "Data_Base" on the host's database (made from
// schema/ with the demo rows on first use, brought up to date otherwise), with the ERP's
// company the session's current one. The connection closes when it goes out of scope.

#include "host/verb.h"

#include "platform/db/database.h"

namespace host {

class ModuleDatabase {
public:
    explicit ModuleDatabase(const HostOptions &options);
    db::TDatabase &database() { return m_database; }

private:
    db::TDatabase m_database{QStringLiteral("Data_Base")};
};

} // namespace host
