// A thousand boletos of the 34 banks into one PDF file, the way a monthly billing run
// prints them.

#include "src/collection/layouts/saida_boleto.h"

#include "tests/collection/sample_titles.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace quira::collection;

namespace {

QGuiApplication &application()
{
    // Qt keeps references to argc and argv for the application's whole life, so they are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "bench_collection_layouts";
    static char *argv[] = {name, nullptr};
    // Must come before the constructor, which picks the platform plugin; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_MilBoletosNumPdf(benchmark::State &state)
{
    application();
    const QStringList bancos = samples::bankCodes();
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    std::vector<TcbTitulo *> lote;
    for (int i = 0; i < state.range(0); ++i) {
        titulos.push_back(std::make_unique<TcbTitulo>());
        samples::fill(*titulos.back(), bancos.at(i % bancos.size()));
        titulos.back()->NossoNumero = QString::number(10000000 + i);
        // The batch borrows pointers that titulos owns; they stay valid as that vector grows,
        // since each title has its own allocation.
        lote.push_back(titulos.back().get());
    }
    for (auto _ : state) {
        const QString pdf = layouts::GerarPDF(lote);
        benchmark::DoNotOptimize(pdf);
        // Runs inside the timed loop, so its cost is part of the figure.
        layouts::LimparPDFsGerados();
    }
    // Counts one page per title: 1,000 titles over two iterations give 2,000, divided by the
    // measured time.
    state.counters["paginas_por_segundo"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MilBoletosNumPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

