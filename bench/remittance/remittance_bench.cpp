// A batch of N items read from SQLite through the host's queries, validated, written,
// checked and recorded, for each CNAB 240 writer.

#include "include/quirafin/exports.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <benchmark/benchmark.h>

using quira::remittance::testing::SqliteBatch;

namespace {

using Entry = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);

void batchToCheckedFile(benchmark::State &state, int bank, Entry entry)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch batch(bank);
    batch.addItems(int(state.range(0)));
    PagamentoBancoHostForm *form = &batch.form;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(batch.dir.path()).removeRecursively();
        QDir().mkpath(batch.dir.path());
        batch.exec("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = null, SITUACAO = 'A'");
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
BENCHMARK(BM_ItauBatchToCheckedFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericCnab240BatchToCheckedFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BradescoCnab240BatchToCheckedFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrasilBatchToCheckedFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
