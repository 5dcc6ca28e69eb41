#pragma once
// Printer output and the printer set-up dialog.

#include "platform/report/prepared_report.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace report {

// Prints the pages in the printer's page range (every page when it has none), each on
// paper of its own size, as many copies as the printer is set to; the document takes the
// report's title. Throws ReportError when
// the printer cannot start.
void print(const PreparedReport &report, QPrinter &printer);

// The printer set-up dialog: printer, copies, page range (from 1 to `pageCount`, or to
// any page when the count is not known yet, 0). False when cancelled.
bool showPrinterSetup(QPrinter &printer, int pageCount, QWidget *parent = nullptr);

// Replaces the dialog (tests answer it without a screen); an empty one restores it.
using PrinterSetupRunner = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
void setPrinterSetupRunner(PrinterSetupRunner runner);

// The printer dialog a print screen keeps: it sets up the screen's own printer, which the
// screen's prints then go to. Page numbers may be chosen before the pages are known.
class PrintDialog {
public:
    PrintDialog();
    ~PrintDialog();
    PrintDialog(const PrintDialog &) = delete;
    PrintDialog &operator=(const PrintDialog &) = delete;

    // False when cancelled.
    bool Execute(QWidget *parent = nullptr);
    QPrinter &printer();

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace report
