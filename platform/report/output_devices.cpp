#include "platform/report/output_devices.h"

#include "platform/report/preview_window.h"
#include "platform/report/printing.h"
#include "platform/rtl/unattended.h"

#include <QComboBox>
#include <QPrinter>
#include <QTextStream>
#include <QTimer>

namespace report {

namespace {

PreviewRunner &previewRunner()
{
    static PreviewRunner instance;
    return instance;
}

DefaultPrinterSetup &printerSetup()
{
    static DefaultPrinterSetup instance;
    return instance;
}

// A script has nobody to close the preview: what it would show goes to standard error,
// every text on its own line, in the order it is drawn.
void writePagesAsText(const PreparedReport &report)
{
    QTextStream err(stderr);
    if (!report.title.isEmpty())
        err << report.title << "\n";
    for (int page = 0; page < report.pageCount(); ++page)
        for (const QString &text : report.pageTexts(page))
            err << text << "\n";
}

// Index of "Página Inteira" on the preview's zoom list.
constexpr int kWholePage = 1;

} // namespace

void setPreviewRunner(PreviewRunner runner) { previewRunner() = std::move(runner); }
void setDefaultPrinterSetup(DefaultPrinterSetup setup) { printerSetup() = std::move(setup); }

void showPreview(const PreparedReport &report, QWidget *parent, StartZoom zoom)
{
    if (previewRunner()) {
        previewRunner()(report, parent);
        return;
    }
    if (rtl::isUnattended()) {
        writePagesAsText(report);
        return;
    }
    PreviewWindow window(parent);
    window.setReport(report);
    fillAvailableScreen(&window);
    window.setWindowState(Qt::WindowMaximized);
    // The window starts at page width when it shows; the other zoom follows right after.
    if (zoom == StartZoom::WholePage)
        QTimer::singleShot(0, &window, [&window] {
            window.zoomList()->setCurrentIndex(kWholePage);
            window.applyZoom(kWholePage);
        });
    window.exec();
}

void printOnDefaultPrinter(const PreparedReport &report)
{
    if (report.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (printerSetup())
        printerSetup()(printer);
    print(report, printer);
}

} // namespace report
