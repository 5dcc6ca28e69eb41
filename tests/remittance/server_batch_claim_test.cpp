// Stations on one server, each a program with its own connection: of many that claim one
// batch at once one sends it, and of two that find the day's same file name free at once
// one writes it, the other being told it is another run's.

#include "include/quirafin/pagamento_banco.h"
#include "src/remittance/host_form_data.h"
#include "tests/support/station_process.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/oracle/schema_loader.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quira::remittance;
using quira::test::Line;
using quira::test::Station;

namespace {

// A station's run of batch `key`: its own connection to the server, the batch as the
// payment screen holds it, and the module's data of the run.
struct StationRun {
    db::TDatabase database;
    db::TQuery pagamento;
    PagamentoBancoHostForm form;
    std::unique_ptr<HostFormData> data;

    StationRun(const QString &url, const QString &name, int key) : database(name), pagamento(name)
    {
        ora::OpenOrCreateOnServer(database, url, quira::test::sourcePath(u"schema"), false);
        pagamento.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.V_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                                  .arg(key));
        pagamento.Open();
        form.Q_Pagamento = &pagamento;
        data = std::make_unique<HostFormData>(form, name);
    }
    ~StationRun()
    {
        data.reset();
        pagamento.Close();
    }
};

const char *kindName(ClaimAnswer::Kind kind)
{
    switch (kind) {
    case ClaimAnswer::Taken:
        return "tomado";
    case ClaimAnswer::Sending:
        return "enviando";
    case ClaimAnswer::Abandoned:
        return "abandonado";
    case ClaimAnswer::Sent:
        return "enviado";
    }
    return "?";
}

class ServerBatchClaim : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        m_server = std::make_unique<quira::test::ServerDatabase>();
        db::TDatabase setup(QStringLiteral("Montagem"));
        ora::OpenOrCreateOnServer(setup, url(), quira::test::sourcePath(u"schema"), false);
        setup.Execute(QStringLiteral("insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Quira Indústria Ltda')"));
        setup.Execute(QStringLiteral("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (5, 341)"));
        setup.Execute(QStringLiteral("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
                                     " SEQUENCIAL_AGENCIA) values (5, 1, 5)"));
        for (int key : {77, 78})
            setup.Execute(QStringLiteral("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                                         " SEQUENCIAL_CONTA_CORRENTE, TIPO, SITUACAO) values (%1, 1, 5, 'E', 'A')")
                              .arg(key));
    }
    QString url() const { return m_server->url(); }

    std::unique_ptr<quira::test::ServerDatabase> m_server;
};

} // namespace

TEST_F(ServerBatchClaim, OfStationsClaimingOneBatchAtOnceOneSendsIt)
{
    for (const int stations : {8, 16}) {
        SCOPED_TRACE(stations);
        std::vector<std::unique_ptr<Station>> all;
        for (int i = 0; i < stations; ++i)
            all.push_back(std::make_unique<Station>([this](const Line &line) {
                StationRun run(url(), QStringLiteral("Data_Base"), 77);
                line.send("pronto");
                if (line.receive() != "vai")
                    return;
                const ClaimAnswer answer = run.data->claimBatch(77, std::nullopt);
                line.send(kindName(answer.kind));
                // Let go, as a run ends, once every station answered.
                line.receive();
                if (answer.kind == ClaimAnswer::Taken)
                    run.data->dropClaim(77);
                line.send("fim");
            }));
        for (const auto &station : all)
            ASSERT_EQ(station->line().receive(), "pronto");
        for (const auto &station : all)
            station->line().send("vai");
        int taken = 0;
        for (const auto &station : all) {
            const QByteArray said = station->line().receive();
            taken += said == "tomado";
            EXPECT_TRUE(said == "tomado" || said == "enviando") << said.constData();
        }
        EXPECT_EQ(taken, 1);
        for (const auto &station : all)
            station->line().send("solta");
        for (const auto &station : all)
            EXPECT_EQ(station->line().receive(), "fim");
    }
}

// The first station's name is written in its transaction when the second writes the same
// name: the second waits for the first, and is then told the name is another run's.
TEST_F(ServerBatchClaim, OfTwoStationsWritingOneFileNameAtOnceTheSecondIsToldItIsTaken)
{
    const QString path = QDir::temp().filePath(QStringLiteral("PG141200.REM"));
    StationRun first(url(), QStringLiteral("Data_Base"), 77);
    ASSERT_EQ(first.data->claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
    Station second([this, path](const Line &line) {
        StationRun run(url(), QStringLiteral("Data_Base_2"), 78);
        line.send(kindName(run.data->claimBatch(78, std::nullopt).kind));
        line.send(QByteArray::number(run.database.Server()->BackendPid()));
        if (line.receive() != "vai")
            return;
        line.send(run.data->reserveFile(78, path, QStringLiteral("/outro")) ? "livre" : "ocupado");
        line.send(run.data->reserveFile(78, path + QStringLiteral("1"), QStringLiteral("/outro")) ? "livre" : "ocupado");
    });
    ASSERT_EQ(second.line().receive(), "tomado");
    const QVariant backend = second.line().receive().toInt();

    first.database.StartTransaction();
    ASSERT_TRUE(first.data->reserveFile(77, path, QStringLiteral("/parcial")));
    second.line().send("vai");
    // Until the second waits for the first's row, or answered without waiting.
    db::PgConnection watch(m_server->address());
    while (!second.line().said()
           && watch.Run(QStringLiteral("select count(*) from pg_stat_activity where pid = $1 and wait_event_type = 'Lock'"),
                        {backend})
                      .rows.front()
                      .front()
                      .toInt()
                  == 0) {
    }
    first.database.Commit();
    EXPECT_EQ(second.line().receive(), "ocupado");
    EXPECT_EQ(second.line().receive(), "livre") << "the day's next name is the second's";
    first.data->dropClaim(77);
}

// The server's record of a name sent today holds it for every station, whatever folder
// each writes in.
TEST_F(ServerBatchClaim, ANameAnotherStationSentTodayIsTakenForThisOne)
{
    const rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    StationRun first(url(), QStringLiteral("Data_Base"), 77);
    StationRun second(url(), QStringLiteral("Data_Base_2"), 78);
    ASSERT_EQ(first.data->claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
    ASSERT_TRUE(first.data->reserveFile(77, QStringLiteral("/estacao-1/PG141200.REM"), QStringLiteral("/p")));
    first.data->recordSent({77, 5, QStringLiteral("PG141200"), QStringLiteral("/estacao-1/PG141200.REM")});
    first.data->dropClaim(77);

    ASSERT_EQ(second.data->claimBatch(78, std::nullopt).kind, ClaimAnswer::Taken);
    EXPECT_FALSE(second.data->reserveFile(78, QStringLiteral("/estacao-2/PG141200.REM"), QStringLiteral("/p")));
    EXPECT_TRUE(second.data->reserveFile(78, QStringLiteral("/estacao-2/PG141201.REM"), QStringLiteral("/p")));
    second.data->dropClaim(78);
}
