// The library as the host loads it: dlopen of the built libquirafin.so, DBSync with the
// host's connection, LibExit and dlclose, twice.

#include "host/host_session.h"
#include "include/quirafin/exports.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>

namespace {

QString libraryPath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRAFIN_LIBRARY");
    return fromEnvironment.isEmpty() ? quira::test::binaryPath(u"src/libquirafin.so")
                                     : fromEnvironment;
}

// Takes the presence of one routine as the sign that the server side is there, after installing it
// in this process. Tests that need hand-over rows or a current company skip on false, while
// LoadUseUnloadTwice falls back to a bare load.
bool serverAvailable()
{
    ora::Install();
    return ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA"));
}

class LibraryLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static because QApplication keeps references to argc and argv for as long as it lives,
        // well past this function's return.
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

    // Counts the hand-over table's rows over the host's own connection; `where` is pasted into the
    // statement as it is, so it must be a complete SQL condition.
    int rows(host::HostSession &session, const QString &where)
    {
        db::TQuery query;
        query.SetDatabase(&session.database());
        query.SQL.SetText("select count(*) N from QUIRA.QUIRA_SESSION where " + where);
        query.Open();
        return query.Fields[0]->AsInteger();
    }

    // Reads the first column of the first row, so the statement must return one. Each call runs
    // the statement anew, which matters for NEXTVAL: asking twice would advance the sequence.
    QVariant value(host::HostSession &session, const QString &sql)
    {
        db::TQuery query;
        query.SetDatabase(&session.database());
        query.SQL.SetText(sql);
        query.Open();
        return query.Fields[0]->Value();
    }

    QTemporaryDir m_dir;
};

TEST_F(LibraryLoadTest, ExportsOnlyNamesOfTheExportTable)
{
    QProcess nm;
    // -D reads the dynamic symbol table, which is what dlsym searches, and --defined-only drops
    // the symbols the library merely imports.
    nm.start("nm", {"-D", "--defined-only", libraryPath()});
    ASSERT_TRUE(nm.waitForFinished(30000));
    std::set<QString> table;
    for (const auto &entry : quirafin::ExportTable)
        table.insert(QString::fromLatin1(entry.name));
    std::set<QString> exported;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n')) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        // A defined symbol prints as address, type and name; T is a global symbol in the code
        // section. Weak (W) and data symbols are therefore not compared with the table.
        if (parts.size() == 3 && parts[1] == "T")
            exported.insert(parts[2]);
    }
    // These two also guard against an empty set, with which the loop below would pass without
    // checking a name.
    EXPECT_TRUE(exported.count("DBSync"));
    EXPECT_TRUE(exported.count("LibExit"));
    for (const QString &name : exported)
        EXPECT_TRUE(table.count(name)) << name.toStdString() << " is not in the export table";
}

TEST_F(LibraryLoadTest, LoadUseUnloadTwice)
{
    const bool withServer = serverAvailable();
    // The second round loads into a process that has already unloaded the library once, so state
    // left behind by the first stop would show. Each round has a session of its own; with the
    // server side present, both open the same host.db.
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
    // A row without the *BDE* marker, to prove that the module deletes only the marked ones: it
    // must still be counted after the start.
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('FILTRO', 'x', 0)");
    other.ExecSQL();
    // Numbered out of order: LANGUAGE=2 comes first and wins over LANGUAGE=3.
    session.writeHandOver({{"DEFAULT COMPANY", "1"}});
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('*BDE*LANGUAGE', '3', 9)");
    other.ExecSQL();
    other.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values ('*BDE*LANGUAGE', '2', 5)");
    other.ExecSQL();
    // The hand-over is empty here because the rows are already in the table. In N_VALUE order, 5
    // (language 2) goes before 9 (language 3), though it was inserted later.
    session.start(libraryPath(), {});
    EXPECT_EQ(host::HostSession::activeLanguage(), 2);
    EXPECT_EQ(rows(session, "NAME like '*BDE*%'"), 0);
    EXPECT_EQ(rows(session, "NAME = 'FILTRO'"), 1);

    // A second DBSync without rows empties the parameters: language 1 again.
    session.library().dbSync(session.engineHandle());
    EXPECT_EQ(host::HostSession::activeLanguage(), 1);
    session.stop();
}

TEST_F(LibraryLoadTest, MarkerIsRemovedWhereverItStandsInAName)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    host::HostSession session;
    session.openDatabase(m_dir.filePath("host.db"));
    // Taking *BDE* out of LANG*BDE*UAGE leaves LANGUAGE, so the 3 must count as the language;
    // stripping only a leading marker would miss it.
    session.start(libraryPath(), {{"LANG*BDE*UAGE", "3"}});
    EXPECT_EQ(host::HostSession::activeLanguage(), 3);
    session.stop();
}

TEST_F(LibraryLoadTest, TheHostsSessionIsTheModulesSession)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    host::HostSession session;
    session.openDatabase(m_dir.filePath("host.db"));
    session.database().Execute("CREATE SEQUENCE QUIRA.SEQ_PROVA_SESSAO START WITH 41");
    // CURRVAL is defined only in a session that has already called NEXTVAL, so reading 41 again
    // after the start shows that the handle still carries the same session.
    EXPECT_EQ(value(session, "select QUIRA.SEQ_PROVA_SESSAO.NEXTVAL from dual").toInt(), 41);
    // The ERP works in company 5; the hand-over's DEFAULT COMPANY is only for a
    // connection the module would open by itself.
    session.start(libraryPath(), host::HostSession::defaultHandOver(1, 7), 5);
    EXPECT_EQ(session.currentCompany(), 5);
    // The library's own server functions now serve the shared handle and read what the
    // host's code wrote there.
    EXPECT_EQ(value(session, "select QUIRA.SEQ_PROVA_SESSAO.CURRVAL from dual").toInt(), 41);
    // Adopting the handle ran no after-connect statement.
    EXPECT_TRUE(ora::SessionOf(static_cast<sqlite3 *>(session.engineHandle())).role().isEmpty());

    session.library().dbSync(session.engineHandle());
    EXPECT_EQ(session.currentCompany(), 5);
    session.stop();
    // With the library stopped, the company and the sequence must still answer: they belong to the
    // host's connection, not to the module.
    EXPECT_EQ(session.currentCompany(), 5);
    EXPECT_EQ(value(session, "select QUIRA.SEQ_PROVA_SESSAO.CURRVAL from dual").toInt(), 41);
}

TEST_F(LibraryLoadTest, ACompanyTheHostSetIsTheOneTheModulesRoutinesRead)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    host::HostSession session;
    session.openDatabase(m_dir.filePath("host.db"));
    session.start(libraryPath(), host::HostSession::defaultHandOver(1, 1), 6);
    void *probe = dlopen(quira::test::binaryPathEncoded(u"tests/host/libquira_session_probe.so").constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(probe) << dlerror();
    auto empresaAtual = reinterpret_cast<int (*)(void *)>(dlsym(probe, "quira_probe_empresa_atual"));
    ASSERT_TRUE(empresaAtual);
    EXPECT_EQ(empresaAtual(session.engineHandle()), 6);
    // The probe's server functions leave the handle before its code does.
    session.database().SetDialect(nullptr);
    // Once this returns, a function pointer into the probe would lead to unmapped code, and the
    // company is read over the same connection right after.
    dlclose(probe);
    EXPECT_EQ(session.currentCompany(), 6);
    session.stop();
}

} // namespace

namespace {

QString rolePasswordIn(const QString &settingsFile)
{
    return QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("database/rolePassword")).toString();
}

} // namespace

// A fresh demo's settings get a role password of their own, one the role statement takes
// as it is; opened again, the demo keeps it, and an installation's own is never replaced.
TEST_F(LibraryLoadTest, AFreshDemoGetsARolePasswordAndKeepsAnInstallationsOwn)
{
    const QString settings = m_dir.filePath("quirafin.ini");
    QString first;
    // Round 1 creates the demo and records its password, so its comparison is with itself; round 2
    // opens the same demo.db and is the one that shows whether the password was kept.
    for (int round = 1; round <= 2; ++round) {
        host::HostSession session;
        session.openDatabase(m_dir.filePath("demo.db"));
        const QString password = rolePasswordIn(settings);
        // A letter first, then at least 15 letters or digits, so 16 characters or more, with no
        // blank or quotation mark that would need quoting in a statement.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z][A-Za-z0-9]{15,}$")).match(password).hasMatch())
            << "round " << round;
        if (round == 1)
            first = password;
        EXPECT_EQ(password, first) << "round " << round;
    }
    // Another demo, another password: none is built in.
    QTemporaryDir other;
    qputenv("QUIRA_SETTINGS", other.filePath("quirafin.ini").toUtf8());
    {
        host::HostSession session;
        session.openDatabase(other.filePath("demo.db"));
    }
    EXPECT_NE(rolePasswordIn(other.filePath("quirafin.ini")), first);

    // An installation that set its own.
    QSettings(other.filePath("quirafin.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("database/rolePassword"), QStringLiteral("Propria1"));
    {
        // The temporary QSettings above is destroyed at the end of its statement and writes the
        // file then, so this session finds the value on disk. The demo.db it opens already exists
        // from the block before.
        host::HostSession session;
        session.openDatabase(other.filePath("demo.db"));
    }
    EXPECT_EQ(rolePasswordIn(other.filePath("quirafin.ini")), "Propria1");
    qputenv("QUIRA_SETTINGS", settings.toUtf8());
}
