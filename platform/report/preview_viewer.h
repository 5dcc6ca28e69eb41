#pragma once
// The page viewer of the preview: one page of a prepared report on a grey surround, at a
// zoom that follows the window (page width, whole page) or a fixed percentage, scrolled
// in steps.

#include "platform/report/prepared_report.h"

#include <QScrollArea>

class QLabel;

namespace report {

class PreviewViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit PreviewViewer(QWidget *parent = nullptr);

    void setReport(const PreparedReport &report);
    const PreparedReport &report() const { return m_report; }

    int pageCount() const { return m_report.pageCount(); }
    int absolutePageNo() const { return m_page + 1; }   // from 1; 0 when there are no pages
    void gotoPage(int pageNo);                           // clamped to the pages there are
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoomMode(ZoomMode mode);
    void setZoomPercentage(int percent);   // also switches to ZoomMode::Percentage
    ZoomMode zoomMode() const { return m_mode; }
    // The zoom in effect, in per cent of the page's size on a 96 dpi screen.
    double zoom() const { return m_zoom; }

    void scrollSteps(int horizontal, int vertical);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;

    QString statusText() const { return m_status; }

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void updateStatus();
    double fittedZoom() const;

    PreparedReport m_report;
    QLabel *m_canvas;
    int m_page = -1;
    ZoomMode m_mode = ZoomMode::PageWidth;
    double m_zoom = 100;
    int m_percent = 100;
    QString m_status;
};

} // namespace report
