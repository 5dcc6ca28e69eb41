// The module's three heavy roads on the embedded engine and on a PostgreSQL server, each
// through the module's own code: the remittance of a batch of 10,000 items (Itaú's
// writer through the host's export: items read, validated, written, checked and recorded
// sent), the payable-title list's search of 1,000 open titles read whole, and Itaú's
// return of 10,000 items read into the return grid against the batch they answer. The
// server's figures come only with a server: QUIRA_TEST_POSTGRES names it (scripts/bench
// starts one of its own on a Unix socket); each case has a database of its own there.

#include "include/quirafin/exports.h"
#include "src/framework/rights.h"
#include "src/payables/titulo_pagar.h"
#include "src/returns/host_return_screen.h"
#include "src/returns/processar_retorno.h"
#include "tests/remittance/sqlite_batch.h"
#include "tests/support/db_fixture.h"
#include "tests/support/return_grid_host.h"
#include "bench/support/itau_payment_return.h"

#include "platform/db/field.h"
#include "platform/db/pg_connection.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 10000;

enum class Engine { SQLite, PostgreSQL };

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_db_engines";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The tests' databases take their engine from QUIRA_TEST_ENGINE as they are made: the
// server's case makes its own there.
class OnEngine {
public:
    explicit OnEngine(Engine engine)
    {
        if (engine == Engine::PostgreSQL)
            qputenv("QUIRA_TEST_ENGINE", "postgresql");
        else
            qunsetenv("QUIRA_TEST_ENGINE");
    }
    ~OnEngine() { qunsetenv("QUIRA_TEST_ENGINE"); }
    OnEngine(const OnEngine &) = delete;
    OnEngine &operator=(const OnEngine &) = delete;
};

// --- The remittance ----------------------------------------------------------------

void remittance(benchmark::State &state, Engine engine)
{
    using quira::remittance::testing::SqliteBatch;
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    std::unique_ptr<SqliteBatch> batch;
    {
        const OnEngine on(engine);
        batch = std::make_unique<SqliteBatch>(341);
    }
    batch->addItems(kItems);
    PagamentoBancoHostForm *form = &batch->form;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(batch->dir.path()).removeRecursively();
        QDir().mkpath(batch->dir.path());
        batch->exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = null, SITUACAO = 'A'"));
        state.ResumeTiming();
        ex_gera_pagamento_eletronico_itau(&form, &batch->dialog);
    }
    if (batch->value(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO")).toString() != QLatin1String("E"))
        state.SkipWithError(answerer.count() ? answerer.last().text.toStdString().c_str() : "batch not recorded");
    state.SetItemsProcessed(state.iterations() * kItems);
}

// --- The title list ----------------------------------------------------------------

using quira::payables::TF_Titulo_Pagar;

const QDate kHoje(2027, 3, 10);

// 3,125 titles of 500 suppliers, 1,250 open (i % 10 < 4), 250 of those overdue; the
// default search shows the 1,000 open ones not overdue, each with its amounts as the
// server's routines work them out. The user ({usuario}) is the connection's, as the list reads it.
constexpr int kListed = 1000;
const QStringList kTitles = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa Um', 1)",
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Empresa Dois', 1)",
    "INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL, APROVACAO_PAGAMENTO) VALUES (1, 1)",
    "INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, '{usuario}')",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('{usuario}', 1)",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('{usuario}', 2)",
    "INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, '{usuario}', 1)",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 1, 0)",
    "WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 500)"
    " INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO)"
    " SELECT I, 'J', 'FORNECEDOR ' || I, 'F' || I, 'A' FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 3125)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
    " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
    " USUARIO_CRIACAO, MODALIDADE_PAGAMENTO)"
    " SELECT I, 1 + MOD(I, 2), 1 + MOD(I, 2), 1, 'NF-' || I, 'D', 1, 1 + MOD(I / 10, 500), HOJE - 120, V, V,"
    "        CASE WHEN MOD(I, 10) < 4 THEN NULL ELSE V - 1 END, 100 + MOD(I, 900),"
    "        CASE WHEN MOD(I, 10) < 4 THEN 0 ELSE 100 + MOD(I, 900) END, 'P',"
    "        CASE WHEN MOD(I, 20) = 0 THEN 'A' ELSE 'N' END, '{usuario}', '00'"
    "   FROM (SELECT I, HOJE, CASE WHEN MOD(I, 10) < 4 AND MOD(I / 10, 5) = 0 THEN HOJE - 1 - MOD(I, 30)"
    "                              WHEN MOD(I, 10) < 4 THEN HOJE + MOD(I, 60) ELSE HOJE - MOD(I, 90) END V"
    "           FROM (SELECT I, TO_DATE('10/03/2027', 'DD/MM/YYYY') HOJE FROM N) D) T",
    "INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
    " SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 'A', '{usuario}', DATA_EMISSAO + 1"
    "   FROM QUIRA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO = 'A'",
};

void titleList(benchmark::State &state, Engine engine)
{
    application();
    rtl::Clock::setServerSource([] { return QDateTime(kHoje, QTime(10, 0)); });
    rtl::Clock::setWorkstationSource([] { return QDateTime(kHoje, QTime(10, 0)); });
    quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
    std::unique_ptr<quira::test::DbFixture> fixture;
    {
        const OnEngine on(engine);
        fixture = std::make_unique<quira::test::DbFixture>();
    }
    const QString user = fixture->value(QStringLiteral("SELECT USER FROM DUAL")).toString();
    for (const QString &sql : kTitles)
        fixture->exec(QString(sql).replace(QStringLiteral("{usuario}"), user));
    // A server plans by the statistics it keeps of its tables, which its own upkeep
    // gathers soon after a load this size; the list is measured as it runs then.
    if (fixture->database().Server())
        fixture->exec(QStringLiteral("ANALYZE"));
    TF_Titulo_Pagar list;
    // The search's data set whole, without the grid's drawing.
    list.DBGrid1->setDataSource(nullptr);
    int rows = 0;
    for (auto _ : state) {
        list.ComboBox1->setCurrentIndex(0);
        list.Word_Search->clear();
        list.B_PesquisaClick(nullptr);
        list.Q_TituloPagar.Last();
        rows = list.Q_TituloPagar.RecordCount();
    }
    if (rows != kListed)
        state.SkipWithError("the list did not show the open titles");
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- The return grid ---------------------------------------------------------------

void returnGrid(benchmark::State &state, Engine engine)
{
    application();
    vcl::Answerer answerer;
    std::unique_ptr<quira::test::DbFixture> fixture;
    {
        const OnEngine on(engine);
        fixture = std::make_unique<quira::test::DbFixture>(bench::ItauSentBatch(kItems));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RETORNO.RET"));
    rtl::writeTextLines(path, bench::ItauPaymentReturn(kItems));

    quira::test::ReturnGridHost screen(path);
    for (auto _ : state)
        quira::returns::ProcessarRetornoItau(screen.host);
    if (screen.grid.RecordCount() != kItems)
        state.SkipWithError("not every item reached the grid");
    state.SetItemsProcessed(state.iterations() * kItems);
}

// Each case builds its database once (a fixed count of runs), on the server only where
// there is one.
const bool registered = [] {
    const bool server = !qEnvironmentVariable("QUIRA_TEST_POSTGRES").isEmpty();
    if (!server)
        std::fprintf(stderr, "bench_db_engines: sem servidor PostgreSQL (QUIRA_TEST_POSTGRES; scripts/bench o inicia):"
                             " só os casos do SQLite\n");
    const struct {
        const char *name;
        void (*run)(benchmark::State &, Engine);
        int iterations;
    } cases[] = {{"Remessa10000", remittance, 5}, {"ListaTitulos1000", titleList, 3}, {"GradeRetorno10000", returnGrid, 5}};
    for (const auto &c : cases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "/SQLite").c_str(), c.run, Engine::SQLite)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.iterations);
        if (server)
            benchmark::RegisterBenchmark((std::string(c.name) + "/PostgreSQL").c_str(), c.run, Engine::PostgreSQL)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(c.iterations);
    }
    return true;
}();

} // namespace
