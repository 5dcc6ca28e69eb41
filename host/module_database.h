#pragma once
// The module's own connection "Data_Base" on the host's database, for the verbs that run
// a piece of the module inside quira-host itself rather than through the library: the
// database created with the demo rows on first use, the ERP's company set on the
// connection. Closed when it goes out of scope.

#include "host/verb.h"

#include <memory>

namespace db {
class TDatabase;
}

namespace host {

class ModuleDatabase {
public:
    explicit ModuleDatabase(const HostOptions &options);
    ~ModuleDatabase();
    ModuleDatabase(const ModuleDatabase &) = delete;
    ModuleDatabase &operator=(const ModuleDatabase &) = delete;

    db::TDatabase &database() { return *m_database; }

private:
    std::unique_ptr<db::TDatabase> m_database;
};

} // namespace host
