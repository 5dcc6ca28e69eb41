/*
 * Puts the preview panel in a dialog: the report goes to the panel, its title becomes the caption,
 * and the panel's close request rejects the dialog. The preview() overload taking a Report lays
 * out its pages first, then joins the other on the way to showPreview().
 */
#include "platform/report/preview_window.h"

#include "platform/report/output_devices.h"
#include "platform/report/report.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace report {

void fillAvailableScreen(QWidget *window)
{
    const QWidget *onScreen = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = onScreen->screen() ? onScreen->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(screen->availableGeometry());
}

PreviewWindow::PreviewWindow(QWidget *parent) : QDialog(parent), m_panel(new PreviewPanel(this))
{
    setWindowTitle("Visualização");
    setObjectName("TF_Preview");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    connect(m_panel, &PreviewPanel::closeRequested, this, &QDialog::reject);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setReport(const PreparedReport &report)
{
    m_panel->setReport(report);
    // An untitled report leaves the caption as it was.
    if (!report.title.isEmpty())
        setWindowTitle(report.title);
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at each showing, so a window shown again starts at page width, whatever zoom was chosen
    // before.
    m_panel->resetView();
}

void PreviewWindow::preview(const PreparedReport &report, QWidget *parent) { showPreview(report, parent); }

void PreviewWindow::preview(Report &report, QWidget *parent)
{
    preview(report.prepare(), parent);
}

} // namespace report
