#include "platform/report/output_devices.h"

#include "platform/report/preview_window.h"
#include "platform/report/printing.h"

#include <QComboBox>
#include <QPrinter>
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
    PreviewWindow window(parent);
    window.setReport(report);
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
