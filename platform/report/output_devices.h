#pragma once
// Where a report goes when its owner runs it without asking: the preview window, shown
// modally and maximised, or the default printer with no dialog. Tests put their own
// screen and printer in place, since nobody answers a modal window or a paper tray there.

#include "platform/report/prepared_report.h"

#include <functional>

class QPrinter;
class QWidget;

namespace report {

enum class StartZoom { PageWidth, WholePage };

// Shows the pages in the preview window and returns when it is closed. In a run with
// nobody at the screen the texts of the pages go to standard error instead.
void showPreview(const PreparedReport &report, QWidget *parent = nullptr,
                 StartZoom zoom = StartZoom::PageWidth);

using PreviewRunner = std::function<void(const PreparedReport &report, QWidget *parent)>;
// Replaces the window; an empty runner restores it.
void setPreviewRunner(PreviewRunner runner);

// Prints every page on the default printer, without the set-up dialog; a report
// without pages prints nothing. Throws ReportError when the printer cannot start.
void printOnDefaultPrinter(const PreparedReport &report);

using DefaultPrinterSetup = std::function<void(QPrinter &printer)>;
// Runs on the default printer before each such print (tests send it to a PDF file);
// an empty one leaves the printer as the system gives it.
void setDefaultPrinterSetup(DefaultPrinterSetup setup);

} // namespace report
