#pragma once
// The body of the report preview, as a widget a screen can hold: the page viewer with a
// toolbar (exit, print, first/previous/next/last page, the page-number box, the zoom
// list), a status line, the paging keys of the page box and the shortcuts Ctrl+P, Ctrl+G,
// Ctrl+Z and Esc (also in its context menu).

#include "platform/report/prepared_report.h"

#include <QWidget>
#include <QLineEdit>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace report {

class PreviewViewer;

// A plain whole-number box for the page number.
class PageNumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PageNumberBox(QWidget *parent = nullptr);
    int value() const { return text().toInt(); }
    void setValue(int value) { setText(QString::number(value)); }
};

class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget *parent = nullptr);
    ~PreviewPanel() override;

    void setReport(const PreparedReport &report);
    // Back to the first state of a fresh window: page width on the zoom list.
    void resetView();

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

signals:
    // "&Sair" or Esc.
    void closeRequested();
    // The page box got the focus (a holder that generates pages on demand hears it).
    void pageBoxFocused();

protected:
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
