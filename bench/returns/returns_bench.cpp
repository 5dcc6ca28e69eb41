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
#include "bench/support/heap_meter.h"

#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/rtl/heap_policy.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/db_grid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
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

QString field(QString line, int from, const QString &text)
{
    line.replace(from - 1, text.size(), text);
    return line;
}

// Header, one batch of credits, N segment A details, trailers; positions of Itaú's layout.
QStringList itauReturn(int items)
{
    const QString blank(240, ' ');
    QStringList lines;
    lines << field(field(field(blank, 1, "341"), 8, "0"), 143, "2");
    lines << field(field(field(field(blank, 1, "341"), 8, "1"), 10, "20"), 12, "01");
    const char *codes[] = {"00", "BD", "AP"};
    for (int i = 1; i <= items; ++i) {
        QString a = field(field(field(blank, 1, "341"), 8, "3"), 14, "A");
        a = field(a, 21, "341");
        a = field(a, 24, "00350");
        a = field(a, 29, "0");
        a = field(a, 30, "000000012345");
        a = field(a, 42, "7");
        a = field(a, 44, QString("FAVORECIDO %1").arg(i));
        a = field(a, 74, QString::number(i));
        a = field(a, 94, "14122026");
        a = field(a, 120, QString::number(10000 + i).rightJustified(15, '0'));
        a = field(a, 155, "14122026");
        a = field(a, 163, QString::number(10000 + i).rightJustified(15, '0'));
        a = field(a, 231, codes[i % 3]);
        lines << a;
    }
    lines << field(field(blank, 1, "341"), 8, "5");
    lines << field(field(blank, 1, "341"), 8, "9");
    return lines;
}

// N electronic-payment items of one batch sent to Itaú, and Itaú's answer to them in a
// file: a return finds every item it names.
struct ItauItems {
    explicit ItauItems(int items)
    {
        db.exec("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (1, 341)");
        db.exec("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) values (1, 1)");
        db.exec("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE, "
                "NOME_ARQUIVO) values (1, 1, 'PG1612A1.REM')");
        db.exec(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                        "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                        "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) "
                        "select i, 1, 100000 + i, i from n").arg(items));
        rtl::writeTextLines(path, itauReturn(items));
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

    QWidget form;
    QLineEdit edit(itau.path, &form);
    QLabel label(&form);
    QToolButton button(&form);
    db::TMemTable grid;
    quira::returns::defineReturnGridFields(grid);
    grid.Open();
    db::TQuery localiza(QStringLiteral("Data_Base"));
    ProcessarRetornoHostForm host{&form, &edit, &grid, &label, 0, &button, &localiza};
    // Measured on the program's first run only: later runs find the blocks the first one's
    // grid handed back, and would show less than a user's first return costs.
    static const bench::HeapFigures heap = bench::MeasureHeap([&] { quira::returns::ProcessarRetornoItau(host); });
    bench::ReportHeap(state, heap, items);
    for (auto _ : state)
        quira::returns::ProcessarRetornoItau(host);
    if (grid.RecordCount() != items)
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
