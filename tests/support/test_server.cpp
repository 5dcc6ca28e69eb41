#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"
#include "platform/oracle/pg_functions.h"
#include "platform/oracle/pg_translator.h"
#include "platform/oracle/schema_loader.h"
#include "platform/rtl/clock.h"
#include "tests/support/test_paths.h"

#include <QAtomicInt>
#include <QCryptographicHash>

#include <unistd.h>

namespace quira::test {

namespace {

QString serverSetting() { return qEnvironmentVariable("QUIRA_TEST_POSTGRES"); }

// Suites of many programs run at once on the one server: a database's name tells whose.
QString freshName()
{
    static QAtomicInt next;
    return QStringLiteral("quira_t%1_%2").arg(::getpid()).arg(next.fetchAndAddRelaxed(1));
}

QString quoted(const QString &name) { return u'"' + name + u'"'; }

// The model's name carries what it was made by: the scripts as the server takes them
// (their statements translated) and the server's own functions, so that a server kept
// between runs of a changing tree never hands over an older schema.
QString modelNameNow(bool withDemo)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &script :
         {ora::detail::OracleFunctionsScript(), ora::detail::StoredRoutinesScript(), ora::detail::ReceiptListsScript()})
        hash.addData(script.toUtf8());
    for (const ora::SchemaScript &script : ora::ReadSchemaScripts(sourcePath(u"schema"), withDemo)) {
        hash.addData((script.name + u'\n').toUtf8());
        for (const QString &statement : ora::SplitStatements(script.text)) {
            QString taken = statement;
            try {
                const db::Translation t = ora::TranslateForPostgres(statement);
                taken = t.call ? statement + t.sql : t.sql;
            } catch (const std::exception &) {
                // the loader says what is wrong with it; here its text alone counts
            }
            hash.addData(taken.toUtf8());
        }
    }
    return (withDemo ? QStringLiteral("quira_modelo_demo_") : QStringLiteral("quira_modelo_esquema_"))
           + QString::fromLatin1(hash.result().toHex().left(12));
}

// A demo's rows fall due counted from the module's today when they were made: its model
// is one for each day, so that a test that pins the clock gets the rows a demo made on that
// day has, as a database file made under that clock does.
QString modelName(bool withDemo)
{
    if (withDemo) {
        static const QString demo = modelNameNow(true);
        return demo + u'_' + rtl::Clock::serverNow().date().toString(QStringLiteral("yyyyMMdd"));
    }
    static const QString schema = modelNameNow(false);
    return schema;
}

// The model database, made by the first program of the run that asks for it while the
// others wait on the server-wide lock; it appears under its name only once whole.
QString model(db::PgConnection &admin, bool withDemo)
{
    const QString name = modelName(withDemo);
    admin.Run(QStringLiteral("SELECT pg_advisory_lock(91000001)"));
    try {
        if (admin.Run(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"), {name}).rows.empty()) {
            const QString building = name + QStringLiteral("_feito_") + QString::number(::getpid());
            admin.Run(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(building) + QStringLiteral(" WITH (FORCE)"));
            admin.Run(QStringLiteral("CREATE DATABASE ") + quoted(building));
            {
                db::ServerAddress a = testServerAddress();
                a.database = building;
                db::TDatabase maker;
                ora::OpenOrCreateOnServer(maker, QStringLiteral("postgresql:///%1?host=%2&user=%3").arg(a.database, a.host, a.user),
                                          sourcePath(u"schema"), withDemo);
            }
            admin.Run(QStringLiteral("ALTER DATABASE ") + quoted(building) + QStringLiteral(" RENAME TO ") + quoted(name));
        }
    } catch (...) {
        admin.Run(QStringLiteral("SELECT pg_advisory_unlock(91000001)"));
        throw;
    }
    admin.Run(QStringLiteral("SELECT pg_advisory_unlock(91000001)"));
    return name;
}

} // namespace

bool testsRunOnServer() { return qEnvironmentVariable("QUIRA_TEST_ENGINE").compare(u"postgresql", Qt::CaseInsensitive) == 0; }

bool haveTestServer() { return !serverSetting().isEmpty(); }

db::ServerAddress testServerAddress() { return db::ParseServerAddress(serverSetting()); }

ServerDatabase::ServerDatabase(ServerContents contents) : m_name(freshName())
{
    db::PgConnection admin(testServerAddress());
    QString create = QStringLiteral("CREATE DATABASE ") + m_name;
    if (contents != ServerContents::Empty)
        create += QStringLiteral(" TEMPLATE ") + quoted(model(admin, contents == ServerContents::Demo));
    admin.Run(create);
}

ServerDatabase::~ServerDatabase()
{
    try {
        db::PgConnection admin(testServerAddress());
        admin.Run(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
        // The run's server goes at its end with whatever a test left on it.
    }
}

QString ServerDatabase::url(const QString &user) const
{
    const db::ServerAddress a = address(user);
    return QStringLiteral("postgresql:///%1?host=%2&user=%3").arg(a.database, a.host, a.user);
}

db::ServerAddress ServerDatabase::address(const QString &user) const
{
    db::ServerAddress a = testServerAddress();
    a.database = m_name;
    a.user = user;
    return a;
}

} // namespace quira::test
