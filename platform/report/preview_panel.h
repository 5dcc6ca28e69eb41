#pragma once
// The body of the report preview, as a widget a screen can hold: the page viewer with a
// toolbar (exit, print, print to a file when the report allows it, first/previous/next/
// last page, the page-number box, the zoom list), a status line, the paging keys of the page box and the shortcuts Ctrl+P, Ctrl+G,
// Ctrl+Z and Esc (also in its context menu). A screen may hand in its own page box (any
// line edit holding a whole number, such as a numeric edit box).

#include "platform/report/prepared_report.h"

#include <QWidget>
#include <QLineEdit>
#include <exception>
#include <functional>
#include <memory>

class QAction;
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
    // Without a page box of the holder's, the panel makes a PageNumberBox.
    explicit PreviewPanel(QWidget *parent = nullptr, QLineEdit *pageBox = nullptr);
    ~PreviewPanel() override;

    void setReport(const PreparedReport &report);
    // Back to the first state of a fresh window: page width on the zoom list.
    void resetView();

    PreviewViewer *viewer() const { return m_viewer; }
    QLineEdit *pageBox() const { return m_pageBox; }
    QComboBox *zoomList() const { return m_zoom; }
    QLabel *statusLabel() const { return m_status; }
    // The printer "&Imprime" prints on, after the printer set-up dialog.
    QPrinter &printer();

    // "&Imprime": the printer set-up dialog, then the pages chosen there. A print that
    // fails goes to onPrintError.
    void printReport();
    // "&Arquivo", offered when the report allows it: the pages as a PDF file, at the path
    // the user chooses in a save dialog. A write that fails goes to onPrintError.
    void printToFile();
    // What a failed print does with its error; unset, a message box tells the user.
    std::function<void(std::exception_ptr error)> onPrintError;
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
    void showPageNumber(int pageNo);
    void reportPrintError(std::exception_ptr error);

    PreviewViewer *m_viewer;
    QLineEdit *m_pageBox;
    QComboBox *m_zoom;
    QLabel *m_status;
    std::unique_ptr<QPrinter> m_printer;
    QToolButton *m_toFile = nullptr;
    QAction *m_toFileAction = nullptr;
};

} // namespace report
