/*
 * Prepares a demo database in the test's own temporary directory, starts the built library on it
 * through a host session, and reads rows back as text for comparison. SetUp must run in its order:
 * settings path, database, login, then the library's start.
 */
#include "tests/host/demo_library.h"

#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"
#include "tests/support/test_server.h"
#include "tests/support/test_paths.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace quira::test {

void DemoLibrary::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // The path lies in the temporary directory, so the settings file named here belongs to one
    // test's run.
    qputenv("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini").toUtf8());
    session.openDatabase(hostTestDatabase(m_dir.filePath("demo.db"), m_server));
    // As quira-host logs in: on a server the station's login works as the stand-in's account.
    session.logIn({});
    session.start(binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
}

QString DemoLibrary::valor(const QString &sql)
{
    return firstValue(session.database(), sql).toString();
}

QStringList DemoLibrary::linha(const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(sql);
    q.Open();
    QStringList colunas;
    for (int i = 0; i < q.FieldCount(); ++i)
        colunas << q.Fields[i]->FieldName() + '=' + (q.Fields[i]->IsNull() ? QString("NULL") : q.Fields[i]->AsString());
    return colunas;
}

} // namespace quira::test
