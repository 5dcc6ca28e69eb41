// The host on a database server: quira-host given a server's database makes the schema and
// the demo rows on an empty one and hands its connection to the module; a station's user
// works through the module's role; a database file is copied to an empty server database
// and read back the same.

#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/db/pg_connection.h"
#include "platform/rtl/text_file.h"
#include "tests/support/db_fixture.h"
#include "tests/returns/itau_return_file.h"
#include "tests/support/host_program.h"
#include "tests/support/test_server.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using quira::test::HostRun;

class ServerHost : public ::testing::Test {
protected:
    void SetUp() override { QUIRA_NEEDS_TEST_SERVER(); }

    HostRun host(const QString &database, const QStringList &args)
    {
        return quira::test::runHost(QStringList{"--database", database} + args, {}, m_dir.filePath("quirafin.ini"));
    }
    // The title list, its lines in order: the engines need not give equal rows in one order.
    QStringList titles(const QString &database)
    {
        const HostRun run = host(database, {"titulos"});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    QTemporaryDir m_dir;
};

TEST_F(ServerHost, AnEmptyServerDatabaseGetsTheDemoAndTheModuleWorksOnTheHostsConnection)
{
    quira::test::ServerDatabase server;
    const HostRun first = host(server.url(), {"--idioma", "3", "sessao"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Idioma ativo: 3 (English)\n")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("Empresa atual: 1\n")) << first.out.toStdString();

    // A station's user, on the database the first run made, sees the demo's titles as a
    // database file holds them.
    const QStringList onServer = titles(server.url(QStringLiteral("quira_estacao")));
    EXPECT_GT(onServer.size(), 2);
    EXPECT_EQ(onServer, titles(m_dir.filePath("demo.db")));
}

// Without --database the installation's settings name the database, here a server's.
TEST_F(ServerHost, TheInstallationsSettingsNameTheServersDatabase)
{
    quira::test::ServerDatabase server;
    const QString settings = m_dir.filePath("quirafin.ini");
    QSettings(settings, QSettings::IniFormat).setValue("database/database", server.url());
    const HostRun run = quira::test::runHost({"--empresa", "2", "sessao"}, {}, settings);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Empresa atual: 2\n")) << run.out.toStdString();
    EXPECT_GT(titles(server.url()).size(), 2);
}

TEST_F(ServerHost, AUserWithoutTheModulesRoleIsRefusedByName)
{
    quira::test::ServerDatabase server;
    ASSERT_EQ(host(server.url(), {"sessao"}).status, 0);
    const HostRun refused = host(server.url(QStringLiteral("quira_sem_papel")), {"sessao"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("O usuário quira_sem_papel não recebeu o papel QUIRA_USER")) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
}

TEST_F(ServerHost, ADatabaseFileWithASentBatchIsCopiedToAnEmptyServerDatabaseAndReadBackTheSame)
{
    const QString file = m_dir.filePath("empresa.db");
    const HostRun sent = host(file, {"remessa", "itau", "--pagamento", "1"});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    quira::test::ServerDatabase server;
    const HostRun copied = host(file, {"copia-servidor", server.url()});
    ASSERT_EQ(copied.status, 0) << copied.err.toStdString();
    EXPECT_TRUE(copied.out.contains("copiado para")) << copied.out.toStdString();

    const QString station = server.url(QStringLiteral("quira_estacao"));
    EXPECT_EQ(titles(station), titles(file));
    // The batch went with its file: the server's database knows it was sent.
    const HostRun again = host(station, {"remessa", "itau", "--pagamento", "1"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("O pagamento 1 já foi enviado no arquivo " + sent.out.trimmed())) << again.err.toStdString();

    const HostRun twice = host(file, {"copia-servidor", server.url()});
    EXPECT_EQ(twice.status, 1);
    EXPECT_TRUE(twice.err.contains("do servidor não está vazio")) << twice.err.toStdString();
}

// The day's road at a station on the server: the approved batch sent to the bank, the
// bank's answer processed, the titles it paid settled in the list as on a database file,
// and their receipts printed.
TEST_F(ServerHost, AStationRunsTheDaysRoadOnTheServerAsOnAFile)
{
    using quira::returns::test::ItauOutcome;
    quira::test::ServerDatabase server;
    ASSERT_EQ(host(server.url(), {"sessao"}).status, 0);
    const QString station = server.url(QStringLiteral("quira_estacao"));
    const QString file = m_dir.filePath("arquivo.db");
    QStringList answers;
    for (const QString &database : {station, file}) {
        const HostRun sent = host(database, {"remessa", "itau", "--pagamento", "1"});
        ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
        QMap<QString, ItauOutcome> outcomes;
        for (int item = 101; item <= 111; ++item)
            outcomes.insert(QString::number(item), item == 102 ? ItauOutcome{ItauOutcome::Rejected, {}, "AG"}
                                                               : ItauOutcome{ItauOutcome::Paid, QDate(2026, 12, 18), {}});
        const QString answer = m_dir.filePath(database == file ? "arquivo.ret" : "servidor.ret");
        rtl::writeTextLines(answer, quira::returns::test::itauReturnFrom(
                                        rtl::readTextLines(sent.out.trimmed().split(QLatin1Char('\n')).last()), outcomes));
        const HostRun processed = host(database, {"retorno", "itau", answer, "--processa"});
        EXPECT_EQ(processed.status, 0) << processed.err.toStdString();
        answers << processed.out.trimmed().section(QLatin1Char('\n'), -1);
    }
    EXPECT_EQ(answers.front(), answers.back());
    EXPECT_TRUE(answers.front().contains("10 pagamentos baixados, 1 recusado")) << answers.front().toStdString();
    EXPECT_EQ(titles(station), titles(file));

    const QString receipts = m_dir.filePath("recibos.pdf");
    const HostRun printed = host(station, {"recibo", "1", receipts});
    EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_GT(QFileInfo(receipts).size(), 0);
}

// A connection of the module's own beside the host's (the title's attachments are read
// through one) reaches the same server database as the same station's user, working
// through the module's role as the host's connection does; on a file, the same file.
TEST_F(ServerHost, AConnectionOpenedAlongsideTheHostsReachesItsDatabaseAsItsUserAndRole)
{
    quira::test::ServerDatabase server(quira::test::ServerContents::Demo);
    qputenv("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini").toUtf8());
    const QString fileName = m_dir.filePath("alongside.db");
    for (const QString &database : {server.url(QStringLiteral("quira_estacao")), fileName}) {
        host::HostSession session;
        session.openDatabase(database);
        session.database().Execute(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set DOCUMENTO = 'AO LADO'"
                                                  " where SEQUENCIAL_TITULO_PAGAR = 20"));
        db::TDatabase alongside(QStringLiteral("Ao_Lado"));
        alongside.OpenAlongside(session.database());
        EXPECT_EQ(quira::test::firstValue(alongside, QStringLiteral("select DOCUMENTO from QUIRA_FIN.TITULO_PAGAR"
                                                                    " where SEQUENCIAL_TITULO_PAGAR = 20"))
                      .toString(),
                  "AO LADO");
        if (db::PgConnection *own = alongside.Server()) {
            EXPECT_NE(own, session.database().Server());
            const db::EngineRows who = own->Run(QStringLiteral("SELECT session_user, current_user"));
            EXPECT_EQ(who.rows.front().at(0).toString(), "quira_estacao");
            EXPECT_EQ(who.rows.front().at(1).toString(), "quira_user");
        } else {
            EXPECT_EQ(alongside.FilePath(), fileName);
        }
        alongside.Close();
    }
    qunsetenv("QUIRA_SETTINGS");
}

TEST_F(ServerHost, TheCopyVerbRefusesWhatIsNoServerAddressOrNoFile)
{
    const struct {
        QString database;
        QString target;
        const char *message;
    } cases[] = {
        {m_dir.filePath("a.db"), m_dir.filePath("b.db"), "não é o endereço de um banco de dados num servidor"},
        {QStringLiteral("postgresql:///x?host=/nenhum"), QStringLiteral("postgresql:///y?host=/nenhum"),
         "parte de um arquivo de banco de dados"},
    };
    for (const auto &c : cases) {
        const HostRun run = host(c.database, {"copia-servidor", c.target});
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    const HostRun missing = host(m_dir.filePath("nenhum.db"), {"copia-servidor", QStringLiteral("postgresql:///y?host=/nenhum&user=x")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("não existe: nada foi copiado")) << missing.err.toStdString();
}

} // namespace
