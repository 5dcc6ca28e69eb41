// What the user waits for, measured whole: the host program run as its own process, as
// a user runs the command, from its start to its end (loading the library and the
// session included). Each benchmark shows the wall time of a run ("Time", real time)
// and the most the process had resident ("pico_rss_mib"):
//
// - "remessa itau --pagamento 1" on the demo database with batch 1 grown by SQL to
//   10,000 items (titles 1 and 2 of the demo, one after the other, beside its own 11);
// - "boleto FILE.json --pdf OUT.pdf" on 1,000 titles (the three of the test fixture, in
//   turn), with the pages written a second ("paginas_por_s") and the PDF's bytes a page
//   ("bytes_por_pagina");
// - "sessao" on the demo database and "--help", the cost every command pays around its
//   work (on a demo database that an untimed run made);
// - "cobranca retorno FILE" on a return of 1,000,000 Itaú CNAB 400 titles (and on
//   10,000), its report thrown away.
//
// Another build's host program (the one to compare with) is run instead when
// QUIRA_BENCH_HOST names it; its library is the one beside it, as the host finds it.

#include "bench/support/collection_return.h"
#include "bench/support/process_run.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string &host()
{
    static const std::string program = bench::HostProgram(quira::test::binaryPathEncoded(u"host/quira-host").constData());
    return program;
}

// Runs the host with `args` once per iteration, timed by the process's wall time;
// `between` readies the next run, outside the time. False (and the benchmark skipped)
// when a run fails.
bool runEach(benchmark::State &state, const std::vector<std::string> &args, const std::function<void()> &between = {})
{
    std::vector<std::string> command{host()};
    command.insert(command.end(), args.begin(), args.end());
    const QTemporaryDir scratch;
    const std::string errors = QFile::encodeName(scratch.filePath(QStringLiteral("stderr.txt"))).toStdString();
    long peak = 0;
    for (auto _ : state) {
        if (between)
            between();
        const bench::ProcessRun run = bench::RunProcess(command, std::string(), errors);
        if (run.exitCode != 0) {
            QFile said(QString::fromStdString(errors));
            const QByteArray why = said.open(QIODevice::ReadOnly) ? said.readAll().trimmed() : QByteArray();
            state.SkipWithError(("o comando falhou: " + args.front() + ": " + why.toStdString()).c_str());
            return false;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakRss);
    }
    state.counters["pico_rss_mib"] = double(peak) / (1024.0 * 1024.0);
    return true;
}

// A folder of the benchmark's own: the host's settings file, the demo database and the
// files written, away from the user's.
struct Scratch {
    QTemporaryDir dir;
    Scratch()
    {
        setenv("QUIRA_SETTINGS", QFile::encodeName(dir.filePath(QStringLiteral("quirafin.ini"))).constData(), 1);
    }
    std::string path(const char *name) const { return QFile::encodeName(dir.filePath(QString::fromUtf8(name))).toStdString(); }
};

constexpr int kRemittanceItems = 10000;

// Batch 1 of the demo grown to `items` items: the demo's own, then titles 1 (a credit
// in account) and 2 (a TED) in turn.
void growBatch(quira::test::DbFixture &database, int items)
{
    db::TDatabase &db = database.database();
    db.StartTransaction();
    db::TQuery count;
    count.SetDatabase(&db);
    count.SQL.SetText(QStringLiteral("select count(*) from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"));
    count.Open();
    const int demo = count.Fields[0]->AsInteger();
    db::TQuery insert;
    insert.SetDatabase(&db);
    insert.SQL.SetText(QStringLiteral(
        "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
        " SEQUENCIAL_TITULO_PAGAR) values (:item, 1, :titulo)"));
    for (int i = demo; i < items; ++i) {
        insert.ParamByName(QStringLiteral("item"))->SetValue(1000000 + i);
        insert.ParamByName(QStringLiteral("titulo"))->SetValue(1 + i % 2);
        insert.ExecSQL();
    }
    db.Commit();
}

// The demo database with its batch grown, made once for every repetition.
struct GrownDemo {
    Scratch scratch;
    std::string database = scratch.path("demo.db");
    std::unique_ptr<quira::test::DbFixture> connection;

    explicit GrownDemo(int items)
    {
        // The host makes the demo database on its first run, as for a user.
        if (bench::RunProcess({host(), "--database", database, "sessao"}).exitCode != 0)
            return;
        connection = std::make_unique<quira::test::DbFixture>(quira::test::DbFixtureOptions{
            true, QStringLiteral("Bench_Base"), {}, QString::fromStdString(database)});
        growBatch(*connection, items);
    }
    // The batch approved again and its file gone, as before the first run.
    void unsend()
    {
        connection->exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'A', NOME_ARQUIVO = null"
                                        " where SEQUENCIAL_PAGAMENTO = 1"));
        QDir(scratch.dir.filePath(QStringLiteral("remessa"))).removeRecursively();
    }
};

void BM_RemessaItau(benchmark::State &state)
{
    static GrownDemo demo(int(state.range(0)));
    if (!demo.connection) {
        state.SkipWithError("o banco de demonstração não foi criado");
        return;
    }
    if (runEach(state, {"--database", demo.database, "remessa", "itau", "--pagamento", "1"}, [] { demo.unsend(); }))
        state.counters["itens"] = double(state.range(0));
}

// What every command pays before and after its own work: the session verb on the demo
// database (the library loaded, handed the connection, unloaded again), and the help.
struct SessionDemo {
    Scratch scratch;
    std::string database = scratch.path("demo.db");
    // The first run makes the database, as for a user; the timed ones open it.
    bool made = bench::RunProcess({host(), "--database", database, "sessao"}).exitCode == 0;
};

void BM_Sessao(benchmark::State &state)
{
    static const SessionDemo demo;
    if (!demo.made) {
        state.SkipWithError("o banco de demonstração não foi criado");
        return;
    }
    runEach(state, {"--database", demo.database, "sessao"});
}

void BM_Ajuda(benchmark::State &state)
{
    runEach(state, {"--help"});
}

// `n` titles, the fixture's in turn.
QByteArray boletoTitles(int n)
{
    QFile fixture(quira::test::fixturePath(u"collection/boletos.json"));
    if (!fixture.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray model = QJsonDocument::fromJson(fixture.readAll()).object().value(QStringLiteral("titulos")).toArray();
    QJsonArray titles;
    for (int i = 0; i < n && !model.isEmpty(); ++i)
        titles.append(model.at(i % model.size()));
    return QJsonDocument(QJsonObject{{QStringLiteral("titulos"), titles}}).toJson(QJsonDocument::Compact);
}

void BM_BoletoPdf(benchmark::State &state)
{
    static const Scratch scratch;
    const int pages = int(state.range(0));
    const std::string json = scratch.path("boletos.json");
    const std::string pdf = scratch.path("boletos.pdf");
    QFile titles(QString::fromStdString(json));
    if (!titles.exists() && (!titles.open(QIODevice::WriteOnly) || titles.write(boletoTitles(pages)) <= 0)) {
        state.SkipWithError("os títulos não foram gravados");
        return;
    }
    titles.close();
    if (!runEach(state, {"boleto", json, "--pdf", pdf}))
        return;
    const double bytes = double(QFile(QString::fromStdString(pdf)).size());
    state.counters["bytes_por_pagina"] = bytes / pages;
    state.counters["paginas_por_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}

void BM_CobrancaRetorno(benchmark::State &state)
{
    static const Scratch scratch;
    const int titles = int(state.range(0));
    const std::string file = scratch.path(("RETORNO" + std::to_string(titles) + ".RET").c_str());
    // Written once for every repetition.
    static std::map<int, qint64> written;
    if (!written.count(titles))
        written[titles] = bench::WriteCollectionReturn(QString::fromStdString(file), "341",
                                                       quira::collection::TLayoutArquivo::laCNAB400, titles);
    const qint64 lines = written[titles];
    if (lines == 0) {
        state.SkipWithError("o retorno não foi gravado");
        return;
    }
    if (runEach(state, {"cobranca", "retorno", file}))
        state.counters["linhas"] = double(lines);
}

} // namespace

// Wall time: the work is the child's, which the benchmark's own CPU clock does not see.
// One run a repetition, five repetitions: the median is the figure to read.
#define QUIRA_COMMAND(bm) bm->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
QUIRA_COMMAND(BENCHMARK(BM_RemessaItau)->Arg(kRemittanceItems));
// A few hundredths of a second each: twenty runs a repetition.
BENCHMARK(BM_Sessao)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_Ajuda)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5);
QUIRA_COMMAND(BENCHMARK(BM_BoletoPdf)->Arg(1000));
// Up to the largest return a CNAB 400 file numbers: 999,997 titles, some a million lines.
QUIRA_COMMAND(BENCHMARK(BM_CobrancaRetorno)->Arg(10000)->Arg(999997));
