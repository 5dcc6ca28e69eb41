// The listing of a 2,000-row grid built and written to PDF, as the list screens print
// it: pages per second.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/report/pdf_book.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/listagem.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a grid over an in-memory table once, then times turning it into a PDF listing. A Lista
// ties table, data source and grid together; each timed pass gives that grid to a fresh
// TF_Listagem, whose prepared result goes into a PdfBook. The QApplication has to exist before the
// grid, because Qt widgets cannot be created without one. Page counts add up over the passes and
// feed both counters.
QApplication &application()
{
    // QApplication keeps references to argc and argv, so they are static to outlive it.
    static int argc = 1;
    static char name[] = "bench_framework_listing";
    static char *argv[] = {name, nullptr};
    // Has to precede the constructor, which picks the platform plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Lista {
    db::TMemTable dados;
    db::TDataSource fonte;
    vcl::TDBGrid grid;

    explicit Lista(int linhas)
    {
        dados.AddFieldDef("CODIGO_EMPRESA", db::ftInteger);
        dados.AddFieldDef("ESPECIE", db::ftString, 5);
        dados.AddFieldDef("DOCUMENTO", db::ftString, 20);
        dados.AddFieldDef("FORNECEDOR", db::ftString, 60);
        dados.AddFieldDef("VENCIMENTO", db::ftDate);
        dados.AddFieldDef("VALOR", db::ftCurrency);
        dados.Open();
        for (int i = 0; i < linhas; ++i) {
            dados.Append();
            // Changes every 500 rows: row 499 gives 1 and row 500 gives 2, so 2,000 rows span
            // companies 1 to 4.
            dados.FieldByName("CODIGO_EMPRESA")->SetAsInteger(1 + i / 500);
            dados.FieldByName("ESPECIE")->SetAsString("NF");
            dados.FieldByName("DOCUMENTO")->SetAsString(QString::number(100000 + i));
            dados.FieldByName("FORNECEDOR")->SetAsString(QString("Fornecedor de materiais %1").arg(i % 97));
            dados.FieldByName("VENCIMENTO")->SetAsDate(QDate(2026, 1, 1).addDays(i % 365));
            // Two-decimal text fixes the cents before the value becomes Currency: row 1 gives
            // "1000.37".
            dados.FieldByName("VALOR")->SetAsCurrency(*rtl::Currency::parse(QString::number(1000 + i * 0.37, 'f', 2)));
            dados.Post();
        }
        dados.First();
        fonte.SetDataSet(&dados);
        grid.setDataSource(&fonte);
        grid.setColumns({{"CODIGO_EMPRESA", "Empresa", 60, Qt::AlignRight},
                         {"ESPECIE", "Espécie", 50},
                         {"DOCUMENTO", "Documento", 90},
                         {"FORNECEDOR", "Fornecedor", 260},
                         {"VENCIMENTO", "Vencimento", 80},
                         {"VALOR", "Valor", 90, Qt::AlignRight}});
    }
    // Runs before the members are destroyed, so the grid lets go of fonte while it still exists.
    ~Lista() { grid.setDataSource(nullptr); }
};

void BM_Listing2000RowsGridToPdf(benchmark::State &state)
{
    application();
    QTemporaryDir dir;
    Lista lista(2000);
    int pages = 0;
    for (auto _ : state) {
        quira::framework::TF_Listagem listagem;
        listagem.CriaRelatorio(&lista.grid);
        listagem.QRLabel1->caption = "Listagem Títulos a Pagar";
        report::PdfBook book(dir.filePath("listagem.pdf"));
        book.add(listagem.Prepara());
        book.close();
        pages += book.pageCount();
    }
    state.counters["pages"] = double(pages) / double(state.iterations());
    // kIsRate divides by the measured time, so this takes the total over all passes, not the
    // average.
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Listing2000RowsGridToPdf)->Unit(benchmark::kMillisecond);

} // namespace
