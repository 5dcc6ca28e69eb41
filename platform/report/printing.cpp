/*
 * Sends prepared pages to a printer and runs the set-up dialog that chooses printer, copies and
 * range. The dialog leaves its choices in the QPrinter, and print() reads them back from that same
 * object, so set-up comes before printing. A replaceable runner can stand in for the Qt dialog.
 */
#include "platform/report/printing.h"

#include "platform/report/page_layout.h"
#include "platform/report/report_error.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

// The highest page a range may name while the report's pages are not known.
constexpr int kAnyPage = 9999;

// Created empty on first use and shared by the setter and showPrinterSetup(); while it is empty
// the Qt dialog runs.
PrinterSetupRunner &runner()
{
    static PrinterSetupRunner instance;
    return instance;
}

bool runQtDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount > 0 ? pageCount : kAnyPage);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void print(const PreparedReport &report, QPrinter &printer)
{
    if (report.isEmpty())
        return;
    int from = 1, to = report.pageCount();
    // The range is cut to the pages there are: 3 to 20 of a 12-page report prints 3 to 12. A range
    // of 15 to 20 leaves from above to, and nothing is started.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return;
    printer.setDocName(report.title);
    printer.setFullPage(true);
    // The first page's paper must be set before begin(), which opens that page.
    printer.setPageLayout(pageLayoutFor(report.pages[from - 1].sizeMm));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError("Não foi possível iniciar a impressão.");
    // A printer that cannot make copies itself (a PDF file) gets each copy in turn.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page) {
            // begin() has already opened the first page; each later one needs its paper size set
            // before newPage(). The flag outlives the copy loop, so a second copy also starts on a
            // new page.
            if (!first) {
                printer.setPageLayout(pageLayoutFor(report.pages[page - 1].sizeMm));
                printer.newPage();
            }
            first = false;
            report.paintPage(painter, page - 1);
        }
    }
    if (!painter.end())
        throw ReportError("Não foi possível concluir a impressão.");
}

bool showPrinterSetup(QPrinter &printer, int pageCount, QWidget *parent)
{
    if (runner())
        return runner()(printer, pageCount, parent);
    return runQtDialog(printer, pageCount, parent);
}

void setPrinterSetupRunner(PrinterSetupRunner r) { runner() = std::move(r); }

PrintDialog::PrintDialog() = default;
PrintDialog::~PrintDialog() = default;

QPrinter &PrintDialog::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PrintDialog::Execute(QWidget *parent)
{
    return showPrinterSetup(printer(), 0, parent);
}

} // namespace report
