#pragma once
// Printer output and the printer set-up dialog.

#include "platform/report/prepared_report.h"

#include <functional>

class QPrinter;
class QWidget;

namespace report {

// Prints the pages in the printer's page range (every page when it has none), each on
// paper of its own size, as many copies as the printer is set to; the document takes the
// report's title. Throws ReportError when
// the printer cannot start.
void print(const PreparedReport &report, QPrinter &printer);

// The printer set-up dialog: printer, copies, page range. False when cancelled.
bool showPrinterSetup(QPrinter &printer, int pageCount, QWidget *parent = nullptr);

// Replaces the dialog (tests answer it without a screen); an empty one restores it.
using PrinterSetupRunner = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
void setPrinterSetupRunner(PrinterSetupRunner runner);

} // namespace report
