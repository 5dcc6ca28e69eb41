// Start-up, DBSync and LibExit of the shell, linked in directly (the loaded library is
// tested in tests/host).

#include "platform/db/database.h"
#include "platform/db/format_settings.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "platform/rtl/abort.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dispatch.h"
#include "src/common/rotinas_globais.h"
#include "src/shell/application.h"
#include "src/shell/data_module.h"
#include "src/shell/export_guard.h"
#include "src/shell/life_cycle.h"
#include "tests/support/db_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quira::shell;

namespace quira::shell {
// Declared by hand so that the printer port test can run this unit's initialization alone, without
// starting the whole library.
ModuleUnit printerPortsUnit();
}

namespace {

// Shared by the hooks of recordingUnit, whose lambdas capture nothing. SetUp empties it, so
// entries a previous test's TearDown adds don't reach the next test.
std::vector<std::string> g_events;

// Installs the Oracle routines first, then probes for one of them by name. ShellDbTest::SetUp
// turns a false result into a skip.
bool serverAvailable()
{
    ora::Install();
    return ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA"));
}

// Gives each test its own temporary folder holding the settings file, with QUIRA_SETTINGS pointing
// to it. Starting the library is left to the test, so that it can first add a translation file or
// set module units.
class ShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast this function.
        static int argc = 1;
        static char name[] = "quira_shell_tests";
        static char *argv[] = {name, nullptr};
        // ShellDbTest inherits this set-up and runs it again in the same process, where a second
        // QApplication is not allowed.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString ini = m_dir.filePath("quirafin.ini");
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[database]\nrolePassword=Segredo1\nuserName=quira\npassword=outra\n");
        file.close();
        // Tests that change the settings later read the path back from this variable.
        qputenv("QUIRA_SETTINGS", ini.toUtf8());
        TDataModule_Library::setComponentTranslationFolder(m_dir.path());
        g_events.clear();
    }

    void TearDown() override
    {
        // Runs whatever the test left behind: a library still loaded, one already released or
        // unloaded, or one never started because the test was skipped.
        libraryUnloading();
        // The folder is static state and would otherwise still name m_dir, which is deleted with
        // the fixture.
        TDataModule_Library::setComponentTranslationFolder(QString());
    }

    // Call it before InicializaBiblioteca, which picks the file up. The file is closed, and so
    // flushed, when the local QFile is destroyed; a second call replaces the earlier contents.
    void writeTranslationFile(const QByteArray &contents)
    {
        QFile file(m_dir.filePath("traducaodevexpress.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir m_dir;
};

// Builds a unit whose hooks log their calls. The create and free hooks also look at
// DataModule_Library, so the log shows on which side of the data module's lifetime they ran.
ModuleUnit recordingUnit(const char *name)
{
    ModuleUnit unit;
    unit.name = name;
    unit.initialization = [] { g_events.push_back("init"); };
    unit.createSingletons = [](Application &) {
        g_events.push_back(DataModule_Library ? "create after data module" : "create");
    };
    unit.onDBSync = [](Application &) { g_events.push_back("dbsync"); };
    unit.freeSingletons = [] {
        g_events.push_back(DataModule_Library ? "free" : "free after data module");
    };
    unit.finalization = [] { g_events.push_back("final"); };
    return unit;
}

TEST_F(ShellTest, StartUpCreatesTheSingletonsInOrderAndLibExitFreesThem)
{
    // Set to something other than the expected format, so the check below proves that start-up
    // changes it.
    db::ProcessFormat().shortDateFormat = QStringLiteral("M/d/yy");
    setModuleUnits({recordingUnit("framework")});
    runUnitInitializations();
    InicializaBiblioteca();
    EXPECT_EQ(libraryState(), LibraryState::Loaded);
    EXPECT_EQ(db::ProcessFormat().shortDateFormat, "dd/MM/yyyy");
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->Database1().DatabaseName(), "Data_Base");
    EXPECT_FALSE(DataModule_Library->Database1().Connected());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main().NumOfLanguages(), 3);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main().ActiveLanguage(), 1);
    EXPECT_EQ(DataModule_Library->Database1().Params.Values("DEFAULT COMPANY"), "1");

    LibExit();
    EXPECT_EQ(libraryState(), LibraryState::Released);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_THROW(DBSync(nullptr), std::invalid_argument);  // started again, no handle
    EXPECT_EQ(libraryState(), LibraryState::Loaded);
    libraryUnloading();
    // Plain "create" and "free" mean the singletons are made before the data module exists and
    // freed while it still does. The second "create" comes from DBSync restarting the library
    // before it rejects the null handle; its hook never ran, hence no "dbsync". Unloading from the
    // loaded state logs "final" without another "free".
    EXPECT_EQ(g_events, (std::vector<std::string>{"init", "create", "free", "create", "final"}));
}

TEST_F(ShellTest, ExportGuardLetsNothingOut)
{
    InicializaBiblioteca();
    std::vector<std::string> reported;
    Application::instance()->setOnException(
        [&](const std::exception &error) { reported.push_back(error.what()); });
    // An abort is a silent exception: it is stopped by the guard but not reported.
    guardExport([] { rtl::Abort(); });
    EXPECT_TRUE(reported.empty());
    guardExport([] { throw std::runtime_error("falhou"); });
    // Not a std::exception, yet the handler is still called with one, which makes the second entry
    // counted below.
    guardExport([] { throw 42; });
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], "falhou");
    // A handler that fails itself still lets nothing out.
    Application::instance()->setOnException([](const std::exception &) { throw std::logic_error("x"); });
    // Nothing to compare here: an exception escaping the guard would itself fail the test.
    guardExport([] { throw std::runtime_error("de novo"); });
}

// Follows one error route through three stages: with no handler on Application the form library
// gets the error, with one set only that handler does, and after LibExit the form library gets it
// again.
TEST_F(ShellTest, ExportErrorsReachTheFormLibrarysHandlerWhenNoDialogHoldsThem)
{
    InicializaBiblioteca();
    std::vector<std::string> formLibrary;
    vcl::setApplicationExceptionHandler(
        [&](QObject *, const std::exception &error) { formLibrary.push_back(error.what()); });
    std::vector<std::string> dialog;
    guardExport([] { throw std::runtime_error("antes do DBSync"); });
    Application::instance()->setOnException([&](const std::exception &error) { dialog.push_back(error.what()); });
    guardExport([] { throw std::runtime_error("com o diálogo"); });
    LibExit();
    guardExport([] { throw std::runtime_error("depois do LibExit"); });
    // The handler is process-wide and refers to the local formLibrary, so it must go before this
    // test returns.
    vcl::setApplicationExceptionHandler(nullptr);
    EXPECT_EQ(formLibrary, (std::vector<std::string>{"antes do DBSync", "depois do LibExit"}));
    EXPECT_EQ(dialog, (std::vector<std::string>{"com o diálogo"}));
}

TEST_F(ShellTest, ComponentTranslationPicksTheSecondLanguage)
{
    // The choice goes by position in the file: Spanish is second here, though it would be last in
    // alphabetical order.
    writeTranslationFile("[Portuguese]\nA=pt\n[Spanish]\nA=es\n[English]\nA=en\n");
    InicializaBiblioteca();
    const auto &localizer = DataModule_Library->cxLocalizer();
    EXPECT_TRUE(localizer.active());
    EXPECT_EQ(localizer.text("A", "built-in"), "es");
}

// With a single section, that one is used; with no section at all, the caller's built-in text
// comes back.
TEST_F(ShellTest, ComponentTranslationWithOneLanguageOrNone)
{
    writeTranslationFile("[English]\nA=en\n");
    InicializaBiblioteca();
    EXPECT_EQ(DataModule_Library->cxLocalizer().text("A", "built-in"), "en");
    // Unloading makes the next InicializaBiblioteca start afresh and read the rewritten file.
    libraryUnloading();

    writeTranslationFile("; nothing\n");
    InicializaBiblioteca();
    EXPECT_EQ(DataModule_Library->cxLocalizer().text("A", "built-in"), "built-in");
}

TEST_F(ShellTest, NoTranslationFileLeavesTheLocalizerInactive)
{
    InicializaBiblioteca();
    EXPECT_FALSE(DataModule_Library->cxLocalizer().active());
}

TEST_F(ShellTest, UnreadableTranslationFileIsReportedAndStartUpGoesOn)
{
    // A folder under the file's name exists but cannot be opened as a file, whatever rights the
    // test runs with.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("traducaodevexpress.ini"));
    testing::internal::CaptureStderr();
    InicializaBiblioteca();
    // Ends the capture before the first assertion, which could otherwise return with stderr still
    // redirected.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_FALSE(DataModule_Library->cxLocalizer().active());
    EXPECT_NE(err.find("traducaodevexpress.ini"), std::string::npos);
}

// --- with the database server stand-in -------------------------------------------

class ShellDbTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The skip returns at once, so neither the host database nor the library is set up.
        if (!serverAvailable())
            GTEST_SKIP() << "the database server stand-in is not in this tree yet";
        ShellTest::SetUp();
        quira::test::DbFixtureOptions options;
        options.databaseName = QStringLiteral("Host_Base");
        m_host = std::make_unique<quira::test::DbFixture>(options);
        InicializaBiblioteca();
    }

    // Plays the host's part: leaves a row in the session table through the host's own connection,
    // for the next DBSync to collect. The order goes into N_VALUE.
    void handOver(const QString &name, const QString &value, int order)
    {
        db::TQuery query;
        query.SetDatabase(&m_host->database());
        query.SQL.SetText("insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values (:n, :v, :o)");
        query.ParamByName("n")->SetAsString(name);
        query.ParamByName("v")->SetAsString(value);
        query.ParamByName("o")->SetAsInteger(order);
        query.ExecSQL();
    }

    // Destroyed after TearDown has unloaded the library, so the host's database outlives the
    // library attached to it.
    std::unique_ptr<quira::test::DbFixture> m_host;
};

// Rows are inserted out of sequence to show that N_VALUE decides: company (1) precedes language
// (2). Both LANGUAGE rows stay in Params, and the first, 3, sets the active language.
TEST_F(ShellDbTest, DBSyncTakesTheHandOverRowsInOrder)
{
    handOver("*BDE*LANGUAGE", "3", 2);
    handOver("*BDE*DEFAULT COMPANY", "7", 1);
    // The marker is removed wherever it occurs in the name, not just at the start, so this becomes
    // XY.
    handOver("*BDE*X*BDE*Y", "z", 3);
    handOver("*BDE*LANGUAGE", "2", 4);
    handOver("OUTRO", "fica", 5);
    DBSync(m_host->database().EngineHandle());
    EXPECT_EQ(libraryState(), LibraryState::Attached);
    const db::TDatabase &database = DataModule_Library->Database1();
    EXPECT_EQ(database.Params.Lines(),
              QStringList({"DEFAULT COMPANY=7", "LANGUAGE=3", "XY=z", "LANGUAGE=2"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main().ActiveLanguage(), 3);
    EXPECT_EQ(QCoreApplication::translate("quirafin", "Financeiro"), "Finance");
    EXPECT_EQ(m_host->count("select 1 from QUIRA.QUIRA_SESSION where NAME like '*BDE*%'"), 0);
    EXPECT_EQ(m_host->count("select 1 from QUIRA.QUIRA_SESSION where NAME = 'OUTRO'"), 1);
    // The host's connection ran none of the after-connect statements.
    EXPECT_TRUE(ora::SessionOf(m_host->database()).role().isEmpty());

    // The first call deleted the marked rows, so this one finds none: Params is emptied rather
    // than kept, and the language returns to 1.
    DBSync(m_host->database().EngineHandle());
    EXPECT_TRUE(database.Params.IsEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main().ActiveLanguage(), 1);
}

TEST_F(ShellDbTest, LanguageThatIsNotANumberSelectsPortuguese)
{
    handOver("*BDE*LANGUAGE", "ingles", 1);
    DBSync(m_host->database().EngineHandle());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main().ActiveLanguage(), 1);
}

// Opens the library's database itself instead of attaching it to the host's handle, so here the
// role and company are set on connecting. A company of "7" gives 7; "sete" is no number and gives
// 1, as does a missing parameter.
TEST_F(ShellDbTest, OwnConnectionRunsTheAfterConnectStatements)
{
    struct Case {
        const char *company;
        int expected;
    };
    for (const Case c : {Case{"7", 7}, Case{"sete", 1}, Case{"", 1}}) {
        db::TDatabase &database = DataModule_Library->Database1();
        database.Close();
        // Assign replaces the whole list, so the company of the previous case does not carry over.
        database.Params.Assign(QStringList{"PATH=" + m_dir.filePath("own.db")});
        if (*c.company)
            database.Params.Add(QStringLiteral("DEFAULT COMPANY=") + c.company);
        database.Open();
        EXPECT_EQ(ora::SessionOf(database).role().toUpper(), "QUIRA_USER") << c.company;
        EXPECT_EQ(quira::common::EmpresaAtual(), c.expected) << c.company;
    }
}

TEST_F(ShellDbTest, RolePasswordThatCouldChangeTheStatementIsRefused)
{
    // Overwrites the settings after SetUp has already started the library, so the test relies on
    // the password being read on connecting.
    QFile file(qEnvironmentVariable("QUIRA_SETTINGS"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\nrolePassword=\"x; DROP TABLE y\"\n");
    file.close();
    db::TDatabase &database = DataModule_Library->Database1();
    database.Params.Assign(QStringList{"PATH=" + m_dir.filePath("own.db")});
    try {
        database.Open();
        FAIL() << "connected with a refused role password";
    } catch (const std::exception &error) {
        // The message must not repeat the password; DROP serves as the telltale part of it.
        EXPECT_EQ(std::string(error.what()).find("DROP"), std::string::npos);
    }
    // A refusal must also leave the database closed, not connected without its role.
    EXPECT_FALSE(database.Connected());
}

// The [impressora] section of the installation's settings says where each printer port
// goes; the library hands it to the text printers when it starts.
TEST_F(ShellTest, PrinterPortsOfTheSettingsReachTheTextPrinters)
{
    // Appending keeps the [database] section written by SetUp.
    QFile file(qEnvironmentVariable("QUIRA_SETTINGS"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[impressora]\nLPT1=cups:Matricial\nprn=dispositivo:/dev/usb/lp0\n");
    file.close();
    printerPortsUnit().initialization();
    // Port names match regardless of case: prn in the settings is found as PRN. COM1 has no entry
    // and falls back to the default folder.
    EXPECT_EQ(textprinter::portTargetText("LPT1"), "cups:Matricial");
    EXPECT_EQ(textprinter::portTargetText("PRN"), "dispositivo:/dev/usb/lp0");
    EXPECT_EQ(textprinter::portTargetText("COM1"), "pasta:" + textprinter::defaultFolder());
    // The targets outlive the test, so they are cleared for whatever runs next.
    textprinter::setPortTargets({});
}

} // namespace
