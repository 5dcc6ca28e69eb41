// The library as the host loads it: dlopen of the built libquirafin.so, DBSync with the
// host's connection, LibExit and dlclose, twice.

#include "host/host_session.h"
#include "include/quirafin/exports.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/routines.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>

namespace {

QString libraryPath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRAFIN_LIBRARY");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUIRA_BINARY_DIR "/src/libquirafin.so")
                                     : fromEnvironment;
}

bool serverAvailable()
{
    ora::Install();
    return ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA"));
}

class LibraryLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "quira_host_library_tests";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);  // outlives every load of the library
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini").toUtf8());
    }

    int rows(host::HostSession &session, const QString &where)
    {
        db::TQuery query;
        query.SetDatabase(&session.database());
        query.SQL.SetText("select count(*) N from QUIRA.QUIRA_SESSION where " + where);
        query.Open();
        return query.Fields[0]->AsInteger();
    }

    QTemporaryDir m_dir;
};

TEST_F(LibraryLoadTest, ExportsOnlyNamesOfTheExportTable)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", libraryPath()});
    ASSERT_TRUE(nm.waitForFinished(30000));
    std::set<QString> table;
    for (const auto &entry : quirafin::ExportTable)
        table.insert(QString::fromLatin1(entry.name));
    std::set<QString> exported;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n')) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[1] == "T")
            exported.insert(parts[2]);
    }
    EXPECT_TRUE(exported.count("DBSync"));
    EXPECT_TRUE(exported.count("LibExit"));
    for (const QString &name : exported)
        EXPECT_TRUE(table.count(name)) << name.toStdString() << " is not in the export table";
}

TEST_F(LibraryLoadTest, LoadUseUnloadTwice)
{
    const bool withServer = serverAvailable();
    for (int round = 1; round <= 2; ++round) {
        host::HostSession session;
        if (withServer) {
            session.openDatabase(m_dir.filePath("host.db"));
            session.start(libraryPath(), host::HostSession::defaultHandOver(3, 1));
            EXPECT_EQ(host::HostSession::activeLanguage(), 3) << "round " << round;
        } else {
            session.library().load(libraryPath());
        }
        EXPECT_TRUE(session.library().entry("DBSync"));
        session.stop();
        EXPECT_EQ(host::HostSession::activeLanguage(), 1) << "the translator left with the library";
    }
}

TEST_F(LibraryLoadTest, HandOverRowsAreReadInOrderAndDeleted)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    host::HostSession session;
    session.openDatabase(m_dir.filePath("host.db"));
    db::TQuery other;
    other.SetDatabase(&session.database());
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('FILTRO', 'x', 0)");
    other.ExecSQL();
    // Numbered out of order: LANGUAGE=2 comes first and wins over LANGUAGE=3.
    session.writeHandOver({{"DEFAULT COMPANY", "1"}});
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('*BDE*LANGUAGE', '3', 9)");
    other.ExecSQL();
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('*BDE*LANGUAGE', '2', 5)");
    other.ExecSQL();
    session.start(libraryPath(), {});
    EXPECT_EQ(host::HostSession::activeLanguage(), 2);
    EXPECT_EQ(rows(session, "NAME like '*BDE*%'"), 0);
    EXPECT_EQ(rows(session, "NAME = 'FILTRO'"), 1);

    // A second DBSync without rows empties the parameters: language 1 again.
    session.library().dbSync(session.engineHandle());
    EXPECT_EQ(host::HostSession::activeLanguage(), 1);
    session.stop();
}

} // namespace
