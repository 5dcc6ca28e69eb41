// A 2,000-row listing written to PDF, and boleto-like one-page forms appended to one PDF:
// pages per second.

#include "platform/report/data_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/pdf_book.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

// The name, argument array and application are static because QApplication keeps references to
// argc and argv for as long as it lives. The platform must be in the environment before the
// constructor runs, as the constructor reads it. Later calls return the same object.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_report";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Fills the data first, then lays out the bands. The detail loop reads the field names back by
// index, so setFields must come before it. The report is given the address of data, which the
// caller owns.
void buildListing(Report &r, MemoryDataSource &data, int rows)
{
    data.setFields({"CODIGO_EMPRESA", "ESPECIE", "DOCUMENTO", "DESCRICAO", "DATA", "VALOR"});
    // Row values follow from i alone, so every run prints the same listing. Row 1999 gets company
    // 1 + 1999 / 500 = 4, document 101999 and supplier 1999 % 97 = 59.
    for (int i = 0; i < rows; ++i)
        data.appendRow({1 + i / 500, "NF", QString::number(100000 + i), QString("Título pago ao fornecedor %1").arg(i % 97),
                        QDate(2026, 1, 1).addDays(i % 365), 1000.0 + i * 0.37});
    r.title = "Listagem";
    r.setDataSource(&data);
    Band *header = r.addBand(BandType::PageHeader, "QRBand2", 15);
    header->add<Label>("QRLabel1", 0, 2, 190, 8)->caption = "Listagem de Títulos";
    header->add<Shape>("QRShape1", 0, 12, 190, 1)->kind = Shape::Kind::HorizontalLine;
    Band *columns = r.addBand(BandType::ColumnHeader, "ColumnHeaderBand1", 5);
    columns->color = Qt::lightGray;
    const char *titles[] = {"Empresa", "Espécie", "Documento", "Descrição", "Data", "Valor"};
    const double lefts[] = {0, 20, 40, 70, 140, 165};
    Band *detail = r.addBand(BandType::Detail, "DetailBand1", 4);
    // One index ties titles, lefts and the data's field names together, so all three need the same
    // order and six entries. Column 3 starts at 70 and the next at 140, which leaves room for its
    // width of 68.
    for (int c = 0; c < 6; ++c) {
        auto *title = columns->add<Label>(QString("L%1").arg(c), lefts[c], 0.5, 25, 4);
        title->caption = titles[c];
        title->setBold(true);
        auto *field = detail->add<DataField>(QString("F%1").arg(c), lefts[c], 0, c == 3 ? 68 : 24, 4);
        field->fieldName = data.fieldNames()[c];
        if (c == 5) {
            field->displayFormat = "#,##0.00";
            field->alignment = Qt::AlignRight;
        }
    }
    Band *footer = r.addBand(BandType::PageFooter, "QRBand4", 8);
    footer->add<SystemField>("QRSysData1", 0, 2, 60, 4)->prefix = "Emissão: ";
    auto *page = footer->add<SystemField>("QRSysData2", 160, 2, 30, 4);
    page->kind = SystemField::Kind::PageNumber;
    page->prefix = "Página: ";
}

void BM_Listing2000RowsToPdf(benchmark::State &state)
{
    application();
    QTemporaryDir dir;
    Report r;
    MemoryDataSource data;
    buildListing(r, data, 2000);
    int pages = 0;
    // Layout, writing and closing all fall inside the timed loop, while the rows and bands are
    // built once before it.
    for (auto _ : state) {
        PdfBook book(dir.filePath("listagem.pdf"));
        book.add(r);
        book.close();
        pages += book.pageCount();
    }
    // The total covers all iterations, so it is divided back to pages per run: 3 runs of 40 pages
    // add up to 120 and show 40. The rate below takes the undivided total, since kIsRate divides
    // by the elapsed time.
    state.counters["pages"] = double(pages) / double(state.iterations());
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Listing2000RowsToPdf)->Unit(benchmark::kMillisecond);

void BM_ListingLayoutOnly(benchmark::State &state)
{
    application();
    Report r;
    MemoryDataSource data;
    buildListing(r, data, 2000);
    int pages = 0;
    // No PdfBook takes part here, so the gap to the benchmark above is the cost of putting the
    // pages into a PDF.
    for (auto _ : state)
        pages += r.prepare().pageCount();
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListingLayoutOnly)->Unit(benchmark::kMillisecond);

// One-page forms in screen pixels with a bar-code picture, 1,000 to a PDF.
void BM_ThousandFormsInOnePdf(benchmark::State &state)
{
    application();
    QTemporaryDir dir;
    QImage bars(415, 49, QImage::Format_Mono);
    bars.fill(1);
    // Every third column is cleared to index 0 over the full height, from x = 0 to x = 414, giving
    // 139 one-pixel bars with two pixels between them.
    for (int x = 0; x < 415; x += 3)
        for (int y = 0; y < 49; ++y)
            bars.setPixel(x, y, 0);
    int pages = 0;
    for (auto _ : state) {
        PdfBook book(dir.filePath("boletos.pdf"));
        // Each form is built from nothing within the timing, so the rate includes creating its
        // bands and elements.
        for (int i = 0; i < 1000; ++i) {
            Report form;
            form.page.unit = Unit::ScreenPixels;
            Band *receipt = form.addBand(BandType::SubDetail, "QRSubDetail1", 367);
            Band *ficha = form.addBand(BandType::Summary, "bandDetalhe", 378);
            for (Band *b : {receipt, ficha}) {
                // Five columns by five rows, each caption 12 high with its value right beneath.
                // For f = 7 the column is 2 and the row 1, so both start at x = 300, the caption
                // at y = 60 and the value at y = 72.
                for (int f = 0; f < 25; ++f) {
                    b->add<Label>(QString("t%1").arg(f), 20 + (f % 5) * 140, 20 + (f / 5) * 40, 130, 12)->caption = "Vencimento";
                    b->add<Label>(QString("v%1").arg(f), 20 + (f % 5) * 140, 32 + (f / 5) * 40, 130, 14)->caption = QString::number(i * 100 + f);
                }
                // Placed from the band's own height, so the rule ends at its bottom edge: y = 364
                // in the first band and 375 in the second.
                b->add<Shape>("corte", 0, b->height - 3, 794, 3)->kind = Shape::Kind::HorizontalLine;
            }
            auto *image = ficha->add<Image>("imgCodigoBarras3", 20, 300, 415, 49);
            image->picture = bars;
            image->stretch = true;
            image->smooth = false;
            book.add(form);
        }
        book.close();
        pages += book.pageCount();
    }
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
// One iteration already writes a thousand forms, so the count is fixed instead of left to the
// library.
BENCHMARK(BM_ThousandFormsInOnePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
