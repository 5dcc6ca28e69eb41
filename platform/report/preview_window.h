#pragma once
// The report preview window: the preview panel in a modal window captioned with the
// report's title. The owner prepares the report (or passes the Report) and frees the
// window afterwards.

#include "platform/report/preview_panel.h"

#include <QDialog>

namespace report {

class Report;

// Gives a preview window the whole available area of its screen (the parent's, else the
// primary one) as its normal size, so that it is readable where the window manager
// will not maximise a dialog.
void fillAvailableScreen(QWidget *window);

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    void setReport(const PreparedReport &report);
    // Prepares `report` and shows it modally, maximised; returns when it is closed.
    static void preview(Report &report, QWidget *parent = nullptr);
    static void preview(const PreparedReport &report, QWidget *parent = nullptr);

    PreviewPanel *panel() const { return m_panel; }
    PreviewViewer *viewer() const { return m_panel->viewer(); }
    QLineEdit *pageBox() const { return m_panel->pageBox(); }
    QComboBox *zoomList() const { return m_panel->zoomList(); }
    QLabel *statusLabel() const { return m_panel->statusLabel(); }
    QPrinter &printer() { return m_panel->printer(); }
    void applyZoom(int index) { m_panel->applyZoom(index); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    PreviewPanel *m_panel;
};

} // namespace report
