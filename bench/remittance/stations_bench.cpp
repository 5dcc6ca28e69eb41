// Stations on one database server: 16 batches of 1,000 approved items, each of an Itaú
// account of its own (its own folder, file numbers and claims, so that no batch waits on
// another's), sent by 16 stations at once (quira-host programs, each with its own
// connection, as clerks run `remessa`), against one station sending the same 16 one after
// another. Every round must leave 16 whole files, each recorded as its batch's; a round
// that does not fails the benchmark. Each program's start and connection are in both
// figures. Only with a server: QUIRA_TEST_POSTGRES names it (scripts/bench starts one).

#include "tests/support/host_program.h"
#include "tests/support/remittance_folder.h"
#include "tests/support/test_server.h"

#include "platform/db/pg_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kStations = 16;
constexpr int kItems = 1000;
// The batches and accounts of the benchmark, after the demo's.
constexpr int kFirstBatch = 9001;

// Batch b's rows, copied from the demo's Itaú batch 1 and its approved titles with their
// modality rows and what their approval kept: 1,000 items, the demo's in turn, each a
// title of its own (key b * 1,000,000 + n).
const char *const kCopies[] = {
    "CREATE TEMP TABLE fonte AS SELECT row_number() OVER (ORDER BY I.sequencial_item_pagamento) - 1 AS n,"
    " I.sequencial_titulo_pagar AS titulo, I.id_titulo_pagar_modalidade AS modalidade"
    " FROM quira_fin.item_pagamento_eletronico I JOIN quira_fin.titulo_pagar T USING (sequencial_titulo_pagar)"
    " WHERE I.sequencial_pagamento = 1 AND T.situacao_aprovacao = 'A' AND I.id_titulo_pagar_modalidade IS NOT NULL",
    "CREATE TEMP TABLE copia AS SELECT $1::integer * 1000000 + g.k AS chave, g.k, F.titulo, F.modalidade"
    " FROM generate_series(1, $2::integer) g(k) JOIN fonte F ON F.n = (g.k - 1) % (SELECT count(*) FROM fonte)",

    "CREATE TEMP TABLE linhas AS SELECT X.*, C.chave AS nova FROM quira_fin.titulo_pagar X"
    " JOIN copia C ON C.titulo = X.sequencial_titulo_pagar",
    "UPDATE linhas SET sequencial_titulo_pagar = nova, id_titulo_pagar_modalidade = nova,"
    " numero_titulo = numero_titulo || '-' || $1::integer || '-' || (nova % 1000000)",
    "ALTER TABLE linhas DROP COLUMN nova",
    "INSERT INTO quira_fin.titulo_pagar SELECT * FROM linhas",
    "DROP TABLE linhas",

    "CREATE TEMP TABLE linhas AS SELECT X.*, C.chave AS nova FROM quira_fin.titulo_pagar_modalidade X"
    " JOIN copia C ON C.modalidade = X.id_titulo_pagar_modalidade",
    "UPDATE linhas SET id_titulo_pagar_modalidade = nova, sequencial_titulo_pagar = nova",
    "ALTER TABLE linhas DROP COLUMN nova",
    "INSERT INTO quira_fin.titulo_pagar_modalidade SELECT * FROM linhas",
    "DROP TABLE linhas",

    "CREATE TEMP TABLE linhas AS SELECT X.*, C.chave AS nova FROM quira_fin.destino_aprovado X"
    " JOIN copia C ON C.modalidade = X.id_titulo_pagar_modalidade",
    "UPDATE linhas SET id_titulo_pagar_modalidade = nova, sequencial_titulo_pagar = nova",
    "ALTER TABLE linhas DROP COLUMN nova",
    "INSERT INTO quira_fin.destino_aprovado SELECT * FROM linhas",
    "DROP TABLE linhas",

    "CREATE TEMP TABLE linhas AS SELECT X.*, C.chave AS nova FROM quira_fin.item_pagamento_eletronico X"
    " JOIN copia C ON C.titulo = X.sequencial_titulo_pagar AND X.sequencial_pagamento = 1",
    "UPDATE linhas SET sequencial_item_pagamento = nova, sequencial_titulo_pagar = nova, id_titulo_pagar_modalidade = nova,"
    " sequencial_pagamento = $3::integer",
    "ALTER TABLE linhas DROP COLUMN nova",
    "INSERT INTO quira_fin.item_pagamento_eletronico SELECT * FROM linhas",
    "DROP TABLE linhas",
    "DROP TABLE copia",
    "DROP TABLE fonte",
};

// Batch b's account (a copy of the demo's Itaú account, its remittances in `$4`) and the
// batch itself, approved.
const char *const kAccount[] = {
    "CREATE TEMP TABLE linhas AS SELECT * FROM quira_fin.conta_corrente WHERE sequencial_conta_corrente = 1",
    "UPDATE linhas SET sequencial_conta_corrente = $3::integer",
    "INSERT INTO quira_fin.conta_corrente SELECT * FROM linhas",
    "DROP TABLE linhas",
    "CREATE TEMP TABLE linhas AS SELECT * FROM quira_fin.parametro_pagamento_eletronico WHERE sequencial_conta_corrente = 1",
    "UPDATE linhas SET sequencial_conta_corrente = $3::integer, diretorio_arquivo_remessa = $4::text || '/'",
    "INSERT INTO quira_fin.parametro_pagamento_eletronico SELECT * FROM linhas",
    "DROP TABLE linhas",
    "CREATE TEMP TABLE linhas AS SELECT * FROM quira_fin.pagamento_eletronico WHERE sequencial_pagamento = 1",
    "UPDATE linhas SET sequencial_pagamento = $3::integer, sequencial_conta_corrente = $3::integer, numero_pagamento = $1::integer",
    "INSERT INTO quira_fin.pagamento_eletronico SELECT * FROM linhas",
    "DROP TABLE linhas",
};

// The batches approved again, with nothing left of their sending, for the next round.
const char *const kUnsent[] = {
    "UPDATE quira_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL"
    " WHERE sequencial_pagamento BETWEEN $1::integer AND $2::integer",
    "DELETE FROM quira_fin.envio_remessa_historico WHERE sequencial_pagamento BETWEEN $1::integer AND $2::integer",
    "DELETE FROM quira_fin.envio_remessa WHERE sequencial_pagamento BETWEEN $1::integer AND $2::integer",
    "DELETE FROM quira_fin.log_remessa_pagfor WHERE sequencial_pagamento BETWEEN $1::integer AND $2::integer",
};

// `sql` with the values it names, renumbered in their order: the server refuses a value
// its statement does not name.
db::EngineRows run(db::PgConnection &server, QString sql, const QVariantList &values)
{
    QVariantList named;
    for (int k = 1; k <= values.size(); ++k) {
        const QString name = QStringLiteral("$%1").arg(k);
        if (!sql.contains(name))
            continue;
        named << values[k - 1];
        sql.replace(name, QStringLiteral("$%1").arg(named.size()));
    }
    return server.Run(sql, named);
}

class Stations {
public:
    Stations() : m_server(quira::test::ServerContents::Demo), m_admin(m_server.address())
    {
        for (int b = 1; b <= kStations; ++b) {
            const QString folder = m_dir.filePath(QStringLiteral("remessa-%1").arg(b));
            const QVariantList values{b, kItems, kFirstBatch + b - 1, folder};
            for (const char *sql : kAccount)
                run(m_admin, QString::fromLatin1(sql), values);
            for (const char *sql : kCopies)
                run(m_admin, QString::fromLatin1(sql), values);
            m_folders << folder;
        }
    }

    // Leaves the batches unsent and their folders empty.
    void unsend()
    {
        for (const char *sql : kUnsent)
            run(m_admin, QString::fromLatin1(sql), {kFirstBatch, kFirstBatch + kStations - 1});
        for (const QString &folder : m_folders) {
            quira::test::RemittanceFolder(folder).empty();
            QDir().mkpath(folder);
        }
    }

    QStringList arguments(int station) const
    {
        return {"--database", m_server.url(QStringLiteral("quira_estacao")), "remessa", "itau", "--pagamento",
                QString::number(kFirstBatch + station)};
    }
    // Each station is a machine of its own, with its own installation's settings.
    QString settings(int station) const { return m_dir.filePath(QStringLiteral("estacao-%1.ini").arg(station + 1)); }

    // What is wrong with the round that ended in `runs`: a station that failed, a file not
    // whole or not its batch's record; empty when all 16 were written and recorded.
    QString fault(const std::vector<quira::test::HostRun> &runs)
    {
        for (int s = 0; s < kStations; ++s) {
            const quira::test::HostRun &run = runs[size_t(s)];
            if (run.status != 0)
                return QStringLiteral("estação %1 terminou com %2: %3").arg(s + 1).arg(run.status).arg(run.err.trimmed());
            const QString path = run.out.trimmed().section(QLatin1Char('\n'), -1);
            if (QFileInfo(path).absolutePath() != m_folders[s]
                || quira::test::wholeRecords(path, quira::test::kCnab240Trailer) <= kItems)
                return QStringLiteral("estação %1: o arquivo %2 não está inteiro em %3").arg(s + 1).arg(path, m_folders[s]);
            const db::EngineRows recorded = m_admin.Run(
                QStringLiteral("SELECT situacao, nome_arquivo FROM quira_fin.pagamento_eletronico WHERE sequencial_pagamento = $1"),
                {kFirstBatch + s});
            if (recorded.rows.size() != 1 || recorded.rows[0][0].toString() != QLatin1String("E")
                || recorded.rows[0][1].toString() != QFileInfo(path).completeBaseName())
                return QStringLiteral("estação %1: o pagamento %2 não registra o arquivo %3")
                    .arg(s + 1).arg(kFirstBatch + s).arg(path);
        }
        return {};
    }

private:
    QTemporaryDir m_dir;
    quira::test::ServerDatabase m_server;
    db::PgConnection m_admin;
    QStringList m_folders;
};

// Made once, for both figures; the server's database goes at the program's end.
Stations &stations()
{
    static Stations made;
    return made;
}

using Round = std::vector<quira::test::HostRun> (*)(Stations &);

std::vector<quira::test::HostRun> atOnce(Stations &s)
{
    std::vector<std::unique_ptr<QProcess>> started;
    for (int station = 0; station < kStations; ++station)
        started.push_back(quira::test::startHost(s.arguments(station), s.settings(station)));
    std::vector<quira::test::HostRun> runs;
    for (auto &program : started)
        runs.push_back(quira::test::finishedHost(*program));
    return runs;
}

std::vector<quira::test::HostRun> oneAfterAnother(Stations &s)
{
    std::vector<quira::test::HostRun> runs;
    for (int station = 0; station < kStations; ++station)
        runs.push_back(quira::test::runHost(s.arguments(station), {}, s.settings(station)));
    return runs;
}

void sendBatches(benchmark::State &state, Round round)
{
    if (!quira::test::haveTestServer()) {
        state.SkipWithError("sem servidor PostgreSQL de teste (QUIRA_TEST_POSTGRES; scripts/bench o inicia): nada medido");
        return;
    }
    Stations &s = stations();
    for (auto _ : state) {
        state.PauseTiming();
        s.unsend();
        state.ResumeTiming();
        const std::vector<quira::test::HostRun> runs = round(s);
        state.PauseTiming();
        const QString fault = s.fault(runs);
        state.ResumeTiming();
        if (!fault.isEmpty()) {
            state.SkipWithError(fault.toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kStations * kItems);
}

} // namespace

BENCHMARK_CAPTURE(sendBatches, SixteenStationsAtOnce, atOnce)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sendBatches, OneStationOneAfterAnother, oneAfterAnother)
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
