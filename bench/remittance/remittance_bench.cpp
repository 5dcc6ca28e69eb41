// A batch of N items (10,000, 20,000 and 40,000, to show the cost grows in line) read
// from SQLite, validated, written, checked and recorded, for each CNAB 240 writer and
// each of the banks' own layouts: with the items as the host's query gives them held in
// a table (the module's own work), and through the host's query itself. The first run of
// each shows the most the heap held beyond what it held before, per item ("pico_por_item").

#include "include/quirafin/exports.h"
#include "tests/remittance/sqlite_batch.h"
#include "bench/support/heap_meter.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <map>
#include <utility>

using quira::remittance::testing::SqliteBatch;

namespace {

using Entry = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);

// The host's items query of the batch, its rows kept in a table of the same columns and
// types: what the writers read, without the host's joins and computed columns.
void keepItems(SqliteBatch &batch)
{
    db::TQuery &items = *batch.form.Q_Arquivo;
    items.Close();
    items.SQL.SetText(batch.form.SQLArquivo);
    items.ParamByName(QStringLiteral("sequencial_pagamento"))->SetValue(77);
    items.ParamByName(QStringLiteral("data_pagamento"))->SetValue(QDate(2026, 12, 15));
    items.Open();
    QStringList columns, names;
    for (int i = 0; i < items.FieldCount(); ++i) {
        const db::TField *f = items.Fields[i];
        const db::TFieldCategory kind = db::CategoryOf(f->DataType());
        const char *type = kind == db::TFieldCategory::DateTime ? "DATE"
            : kind == db::TFieldCategory::String                ? "VARCHAR2(500)"
                                                                 : "NUMBER";
        columns << f->FieldName() + QLatin1Char(' ') + QString::fromLatin1(type);
        names << f->FieldName();
    }
    items.Close();
    batch.exec(QStringLiteral("create table QUIRA_FIN.ITENS_DO_LOTE (%1)").arg(columns.join(QStringLiteral(", "))));
    QString rows = batch.form.SQLArquivo;
    rows.replace(QStringLiteral(":sequencial_pagamento"), QStringLiteral("77"));
    rows.replace(QStringLiteral(":data_pagamento"), QStringLiteral("TO_DATE('15/12/2026', 'DD/MM/YYYY')"));
    batch.exec(QStringLiteral("insert into QUIRA_FIN.ITENS_DO_LOTE (%1) %2").arg(names.join(QStringLiteral(", ")), rows));
    batch.form.SQLArquivo = QStringLiteral(
        "select V.* from QUIRA_FIN.ITENS_DO_LOTE V where V.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"
        " and :data_pagamento is not null");
}

void batchToCheckedFile(benchmark::State &state, int bank, Entry entry, const char *verb = nullptr)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch batch(bank, verb);
    batch.addItems(int(state.range(0)));
    if (state.range(1) == 1)
        keepItems(batch);
    PagamentoBancoHostForm *form = &batch.form;
    const auto unsent = [&] {
        QDir(batch.dir.path()).removeRecursively();
        QDir().mkpath(batch.dir.path());
        batch.exec("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = null, SITUACAO = 'A'");
    };
    // Measured on the first run of each writer and size only: later runs find the blocks
    // the first one's queries handed back, and would show less than a user's first run costs.
    static std::map<std::pair<Entry, std::int64_t>, bench::HeapFigures> heap;
    const auto key = std::make_pair(entry, state.range(0) * 2 + state.range(1));
    if (!heap.count(key)) {
        unsent();
        heap[key] = bench::MeasureHeap([&] { entry(&form, &batch.dialog); });
    }
    bench::ReportHeap(state, heap[key], state.range(0), false);
    for (auto _ : state) {
        state.PauseTiming();
        unsent();
        state.ResumeTiming();
        entry(&form, &batch.dialog);
    }
    if (batch.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString() != "E")
        state.SkipWithError(answerer.count() ? answerer.last().text.toStdString().c_str() : "batch not recorded");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

static void BM_ItauBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 341, ex_gera_pagamento_eletronico_itau);
}
static void BM_GenericCnab240BatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 748, ex_gera_pagamento_eletronico_cnab240);
}
static void BM_BradescoCnab240BatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 237, ex_gera_pagamento_eletronico_bradescocnab240);
}
static void BM_BrasilBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 1, ex_gera_pagamento_eletronico_brasil);
}
// Santander, Real and HSBC.
static void BM_SantanderBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 33, ex_gera_pagamento_eletronico_santander);
}
static void BM_RealBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 356, ex_gera_pagamento_eletronico_real);
}
static void BM_HsbcBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 399, ex_gera_pagamento_eletronico_hsbc);
}
static void BM_PagforBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 237, ex_gera_pagamento_eletronico_bradesco, "bradesco");
}
static void BM_PagforV2BatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 237, ex_gera_pagamento_eletronico_bradesco_v2, "bradesco-v2");
}
static void BM_UnibancoBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 409, ex_gera_pagamento_eletronico_unibanco, "unibanco");
}
static void BM_SafraBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 422, ex_gera_pagamento_eletronico_safra, "safra");
}
static void BM_CitibankBatchToCheckedFile(benchmark::State &state)
{
    batchToCheckedFile(state, 745, ex_gera_pagamento_eletronico_citibank, "citibank");
}
// Second argument: 1 reads the items from a table, 0 through the host's query.
#define QUIRA_BATCH_SIZES ArgsProduct({{10000, 20000, 40000}, {1, 0}})->ArgNames({"items", "tabela"})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ItauBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_GenericCnab240BatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_BradescoCnab240BatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_BrasilBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_SantanderBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_RealBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_HsbcBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_PagforBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_PagforV2BatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_UnibancoBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_SafraBatchToCheckedFile)->QUIRA_BATCH_SIZES;
BENCHMARK(BM_CitibankBatchToCheckedFile)->QUIRA_BATCH_SIZES;
