// An Itaú return of N items into the host's grid: the file read and checked, each
// detail's item looked up among N electronic-payment items on SQLite, and one grid row
// per item (paid, scheduled and rejected in turn). One run from an empty grid shows the
// most the heap held beyond what it held before, per item ("pico_por_item"), and what the
// grid keeps of it ("retido_por_item"). The same return read from the host's return
// screen, its grid on view over Q_Retorno as a clerk has it, at 1 000, 10 000 and 100 000
// items: each row appended reaches the grid's model, and the time a row costs stays the
// same however many rows the grid already holds ("por_item").

#include "host/returns/return_screen.h"
#include "src/returns/host_return_screen.h"
#include "src/returns/processar_retorno.h"
#include "tests/support/db_fixture.h"
#include "tests/support/return_grid_host.h"
#include "bench/support/itau_payment_return.h"
#include "bench/support/heap_meter.h"

#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/rtl/heap_policy.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/db_grid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The heap as the host program sets it at its start.
[[maybe_unused]] const bool kHeap = (rtl::keepFreedHeap(), true);

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_returns";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// N electronic-payment items of one batch sent to Itaú, and Itaú's answer to them in a
// file: a return finds every item it names.
struct ItauItems {
    explicit ItauItems(int items) : db(bench::ItauSentBatch(items))
    {
        rtl::writeTextLines(path, bench::ItauPaymentReturn(items));
    }
    quira::test::DbFixture db;
    QTemporaryDir dir;
    const QString path = dir.filePath("RETORNO.RET");
};

} // namespace

static void BM_ItauReturnIntoTheGrid(benchmark::State &state)
{
    application();
    vcl::Answerer answerer;
    const int items = int(state.range(0));
    const ItauItems itau(items);

    quira::test::ReturnGridHost screen(itau.path);
    ProcessarRetornoHostForm &host = screen.host;
    // Measured on the program's first run only: later runs find the blocks the first one's
    // grid handed back, and would show less than a user's first return costs.
    static const bench::HeapFigures heap = bench::MeasureHeap([&] { quira::returns::ProcessarRetornoItau(host); });
    bench::ReportHeap(state, heap, items);
    for (auto _ : state)
        quira::returns::ProcessarRetornoItau(host);
    if (screen.grid.RecordCount() != items)
        state.SkipWithError("not every item reached the grid");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ItauReturnIntoTheGrid)->Arg(10000)->Unit(benchmark::kMillisecond);

// The host's return screen on view, the file named in its path box and read as Enter
// reads it: the library's Itaú reader fills Q_Retorno under the screen's grid.
static void BM_ItauReturnIntoTheScreensGrid(benchmark::State &state)
{
    application();
    QTemporaryDir settings;
    qputenv("QUIRA_SETTINGS", settings.filePath("quirafin.ini").toLocal8Bit());
    vcl::Answerer answerer;
    const int items = int(state.range(0));
    const ItauItems itau(items);

    host::ReturnScreen screen;
    screen.setReader([&screen] { quira::returns::ProcessarRetornoItau(screen.form()); });
    screen.pathEdit()->setText(itau.path);
    screen.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        screen.readFile();
        QCoreApplication::processEvents();
    }
    if (screen.grid().RecordCount() != items || screen.gridView()->model()->rowCount() != items)
        state.SkipWithError("not every item reached the grid");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["por_item"] =
        benchmark::Counter(double(state.iterations() * items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ItauReturnIntoTheScreensGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
