// quira-host as scripts and the README run it: a program on a machine without a
// display, its help and the verb that hands the connection over.

#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool serverAvailable()
{
    ora::Install();
    return ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA"));
}

class HostProgramTest : public ::testing::Test {
protected:
    // No display: the program chooses the offscreen platform by itself.
    QString run(const QStringList &arguments, int *exitCode, QString *errors = nullptr)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini"));
        environment.insert("QUIRAFIN_LIBRARY", quira::test::binaryPath(u"src/libquirafin.so"));
        program.setProcessEnvironment(environment);
        program.start(quira::test::binaryPath(u"host/quira-host"), arguments);
        const bool finished = program.waitForFinished(120000);
        EXPECT_TRUE(finished) << "quira-host " << arguments.join(' ').toStdString() << " did not finish";
        if (!finished)
            program.kill();
        *exitCode = program.exitCode();
        if (errors)
            *errors = QString::fromUtf8(program.readAllStandardError());
        return QString::fromUtf8(program.readAllStandardOutput());
    }

    // The demo database the verbs open: a file of the test's folder, or a server's in the
    // run on the server.
    QString demoDatabase() { return quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server); }

    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
};

TEST_F(HostProgramTest, HelpListsTheSessionVerb)
{
    int exitCode = -1;
    const QString out = run({"--help"}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(out.startsWith("uso: quira-host")) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("\\n  sessao +entrega a conexão"))) << out.toStdString();
}

// The help comes after any well-formed host options; an option that is wrong before it
// is still named, and what follows the first verb is the verb's.
TEST_F(HostProgramTest, HelpAfterTheHostOptionsAndOnlyThere)
{
    const struct {
        QStringList arguments;
        int exitCode;
        QString errors;  // empty: the help is the output
    } cases[] = {
        {{"--database", m_dir.filePath("nenhum.db"), "--idioma", "2", "--empresa", " 3 ", "--help"}, 0, {}},
        {{"--idioma", "x", "--help"}, 2, "--idioma x: o idioma deve ser um número."},
        {{"--empresa", "--help"}, 2, "--empresa --help: a empresa deve ser um número."},
        {{"--database", "--help"}, 2, "Não há tela para a janela principal"},
        {{"--ajuda", "--help"}, 2, "Opção desconhecida: --ajuda"},
        {{"sessao", "--help"}, 2, "Opção desconhecida: --help"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        int exitCode = -1;
        QString errors;
        const QString out = run(c.arguments, &exitCode, &errors);
        EXPECT_EQ(exitCode, c.exitCode);
        if (c.errors.isEmpty()) {
            EXPECT_TRUE(out.startsWith("uso: quira-host [--database ARQUIVO]")) << out.toStdString();
            EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        } else {
            EXPECT_TRUE(errors.contains(c.errors)) << errors.toStdString();
            EXPECT_FALSE(out.contains("Verbos:")) << out.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath("nenhum.db")));
}

TEST_F(HostProgramTest, SessionVerbShowsTheLanguageAndCompanyTheModuleTookOver)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    const QString database = demoDatabase();
    {
        host::HostSession host;
        host.openDatabase(database);
        host.database().Execute("insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (4, 'Filial 4')");
    }
    int exitCode = -1;
    const QString out = run({"--database", database, "--idioma", "3", "--empresa", "4", "sessao"},
                            &exitCode);
    EXPECT_EQ(exitCode, 0) << out.toStdString();
    EXPECT_TRUE(out.contains("Idioma ativo: 3 (English)\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Empresa atual: 4\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Entradas exportadas: DBSync, LibExit")) << out.toStdString();
}

// An error the module shows in its exception dialog must not leave a script waiting for
// a click nobody can give: the message is printed and the verb ends.
TEST_F(HostProgramTest, AnErrorShownByTheModuleEndsTheVerbWithItsMessage)
{
    if (!serverAvailable())
        GTEST_SKIP() << "the database server stand-in is not in this tree yet";
    int exitCode = -1;
    QString errors;
    run({"--database", demoDatabase(), "retorno", "itau", m_dir.filePath("nao_existe.ret")}, &exitCode,
        &errors);
    EXPECT_TRUE(errors.contains("Mensagem: Não foi possível abrir o arquivo")) << errors.toStdString();
}

} // namespace
