#pragma once
// The report preview: the page viewer with a toolbar (exit, print, first/previous/next/
// last page, the page-number box, the zoom list) and a status line. Modal; the owner
// prepares the report (or passes the Report) and frees the window afterwards.

#include "platform/report/prepared_report.h"

#include <QDialog>
#include <QLineEdit>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace report {

class PreviewViewer;
class Report;

// A plain whole-number box for the page number.
class PageNumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PageNumberBox(QWidget *parent = nullptr);
    int value() const { return text().toInt(); }
    void setValue(int value) { setText(QString::number(value)); }
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    void setReport(const PreparedReport &report);
    // Prepares `report` and shows it modally; returns when the window is closed.
    static void preview(Report &report, QWidget *parent = nullptr);
    static void preview(const PreparedReport &report, QWidget *parent = nullptr);

    PreviewViewer *viewer() const { return m_viewer; }
    PageNumberBox *pageBox() const { return m_pageBox; }
    QComboBox *zoomList() const { return m_zoom; }
    QLabel *statusLabel() const { return m_status; }
    // The printer "&Imprime" prints on, after the printer set-up dialog.
    QPrinter &printer();

    // "&Imprime": the printer set-up dialog, then the pages chosen there.
    void printReport();
    // The zoom list's choice: page width, whole page, normal size or a percentage.
    void applyZoom(int index);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QWidget *bar);
    void addShortcuts();
    bool pageBoxKey(int key, Qt::KeyboardModifiers modifiers);
    void goToTypedPage();

    PreviewViewer *m_viewer;
    PageNumberBox *m_pageBox;
    QComboBox *m_zoom;
    QLabel *m_status;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace report
