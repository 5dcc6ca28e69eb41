/*
 * Shows one page of a prepared report as a pixmap in a scroll area. A new report, page, zoom or
 * window size leads to render(), which settles the zoom, draws the page at the matching resolution
 * and resizes the label holding it. Page changes then refresh the status text and emit pageChanged
 * last, so listeners find the new page already in place.
 */
#include "platform/report/preview_viewer.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

namespace report {

namespace {
constexpr double kScreenDpi = 96;
constexpr int kSurround = 12;   // grey pixels around the page
} // namespace

PreviewViewer::PreviewViewer(QWidget *parent) : QScrollArea(parent), m_canvas(new QLabel)
{
    setObjectName("ppViewer1");
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    QPalette surround = palette();
    surround.setColor(QPalette::Dark, Qt::gray);
    setPalette(surround);
    m_canvas->setContentsMargins(kSurround, kSurround, kSurround, kSurround);
    m_canvas->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label here. As it is not resizable by the area, the
    // label keeps the size adjustSize() gives it in render().
    setWidget(m_canvas);
    setWidgetResizable(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PreviewViewer::setReport(const PreparedReport &report)
{
    m_report = report;
    // -1 stands for no page, which absolutePageNo() turns into 0.
    m_page = report.isEmpty() ? -1 : 0;
    render();
    updateStatus();
    emit pageChanged(absolutePageNo());
}

void PreviewViewer::gotoPage(int pageNo)
{
    // Without pages the clamp below would get an upper bound of 0 under its lower bound of 1,
    // which std::clamp does not allow.
    if (pageCount() == 0)
        return;
    const int page = std::clamp(pageNo, 1, pageCount()) - 1;
    if (page == m_page)
        return;
    m_page = page;
    render();
    updateStatus();
    emit pageChanged(absolutePageNo());
}

void PreviewViewer::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    render();
}

void PreviewViewer::setZoomPercentage(int percent)
{
    m_percent = std::max(1, percent);
    m_mode = ZoomMode::Percentage;
    render();
}

double PreviewViewer::fittedZoom() const
{
    if (m_page < 0)
        return 100;
    const QSizeF mm = m_report.pages[m_page].sizeMm;
    const QSizeF atFull(mm.width() / 25.4 * kScreenDpi, mm.height() / 25.4 * kScreenDpi);
    // Room for the surround is taken off both sides, and page width also keeps a vertical scroll
    // bar's width free. A page 210 mm wide is about 794 pixels at 96 dpi, so a 1000 pixel viewport
    // with a 16 pixel bar leaves 960 and gives about 121 per cent.
    const QSize room = viewport()->size() - QSize(2 * kSurround, 2 * kSurround);
    const double byWidth = std::max(1, room.width() - verticalScrollBar()->sizeHint().width()) / atFull.width();
    if (m_mode == ZoomMode::PageWidth)
        return 100 * byWidth;
    return 100 * std::min(std::max(1, room.width()) / atFull.width(), std::max(1, room.height()) / atFull.height());
}

void PreviewViewer::render()
{
    m_zoom = m_mode == ZoomMode::Percentage ? m_percent : fittedZoom();
    if (m_page < 0) {
        m_canvas->clear();
        m_canvas->adjustSize();
        return;
    }
    const QImage image = m_report.pageImage(m_page, kScreenDpi * m_zoom / 100.0);
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->adjustSize();
}

void PreviewViewer::updateStatus()
{
    const QString text = pageCount() == 0 ? QString("Nenhuma página")
                                          : QString("Página %1 de %2").arg(absolutePageNo()).arg(pageCount());
    if (text != m_status) {
        m_status = text;
        emit statusChanged(m_status);
    }
}

void PreviewViewer::scrollSteps(int horizontal, int vertical)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + horizontal * horizontalScrollBar()->singleStep());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + vertical * verticalScrollBar()->singleStep());
}

void PreviewViewer::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void PreviewViewer::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
// When the whole page is visible the bar's minimum equals its maximum, so atTop() and atBottom()
// are both true.
bool PreviewViewer::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool PreviewViewer::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

void PreviewViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A fixed percentage does not depend on the window, so only the fitted modes draw again.
    if (m_mode != ZoomMode::Percentage)
        render();
}

} // namespace report
