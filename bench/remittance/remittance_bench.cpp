// An Itaú batch of N items read from SQLite, validated, written, checked and recorded.

#include "include/quirafin/exports.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <benchmark/benchmark.h>

using quira::remittance::testing::SqliteBatch;

static void BM_ItauBatchToCheckedFile(benchmark::State &state)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch batch;
    batch.addItems(int(state.range(0)));
    PagamentoBancoHostForm *form = &batch.form;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(batch.dir.path()).removeRecursively();
        QDir().mkpath(batch.dir.path());
        batch.exec("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = null, SITUACAO = 'A'");
        batch.dialog.QtdeRegistrosLote = 0;
        state.ResumeTiming();
        ex_gera_pagamento_eletronico_itau(&form, &batch.dialog);
    }
    if (batch.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString() != "E")
        state.SkipWithError("batch not recorded");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ItauBatchToCheckedFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
