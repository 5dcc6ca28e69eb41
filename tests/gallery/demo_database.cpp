/*
 * Loads the schema scripts into an in-memory database that lasts as long as the object. Unless
 * built with DoModulo, it also installs a shared rights source for that time, which the destructor
 * resets to null.
 */
#include "tests/gallery/demo_database.h"

#include "host/host_session.h"

#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"
#include "src/framework/rights.h"

namespace host::gallery {

DemoDatabase::DemoDatabase(const QString &name, Direitos direitos) : m_database(name), m_direitos(direitos)
{
    ora::Install();
    ora::OpenInMemory(m_database, ora::ReadSchemaScripts(HostSession::schemaFolder(), true));
    if (m_direitos == Direitos::Todos)
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
}

DemoDatabase::~DemoDatabase()
{
    if (m_direitos == Direitos::Todos)
        quira::framework::setDireitosSource(nullptr);
    // Closed last, after the rights source is reset.
    m_database.Close();
}

} // namespace host::gallery
