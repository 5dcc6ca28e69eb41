/*
 * Puts a toolbar, a status line and a shortcut menu around a PreviewViewer, which holds the report
 * and the current page. Buttons and keys act on the viewer, and its signals bring the page number
 * and the status text back to the panel. The page box is the centre of the keyboard: an event
 * filter on it turns paging and arrow keys into viewer movements, and applyZoom returns the focus
 * to it. Printing and saving both read the viewer's report and send their errors to
 * reportPrintError.
 */
#include "platform/report/preview_panel.h"

#include "platform/report/pdf_book.h"
#include "platform/report/preview_viewer.h"
#include "platform/report/printing.h"
#include "platform/report/report_error.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// The zoom list, in its order: the first three fit or reset, the others are per cent.
const QStringList kZoomItems = {"Largura da Página", "Página Inteira", "Tamanho Normal",
                                "10%", "25%", "50%", "75%", "100%", "150%"};
// Page Up and Page Down move ten times as far as an arrow key.
constexpr int kPageScrollSteps = 10;

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

} // namespace

PageNumberBox::PageNumberBox(QWidget *parent) : QLineEdit(parent)
{
    // Zero passes the validator, but goToTypedPage ignores it and shows the current page again.
    setValidator(new QIntValidator(0, 999999, this));
    setAlignment(Qt::AlignCenter);
    setValue(1);
}

// A caller may hand in its own page box; otherwise a PageNumberBox is made. Either way the
// toolbar's layout becomes its parent, so it is deleted with the panel.
PreviewPanel::PreviewPanel(QWidget *parent, QLineEdit *pageBox)
    : QWidget(parent), m_viewer(new PreviewViewer(this)), m_pageBox(pageBox ? pageBox : new PageNumberBox),
      m_zoom(new QComboBox), m_status(new QLabel)
{
    setObjectName("PreviewPanel");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QWidget(this);
    bar->setObjectName("Panel_ToolBar");
    buildToolbar(bar);
    layout->addWidget(bar);
    layout->addWidget(m_viewer, 1);
    m_status->setObjectName("L_Status");
    layout->addWidget(m_status);

    connect(m_viewer, &PreviewViewer::statusChanged, m_status, &QLabel::setText);
    connect(m_viewer, &PreviewViewer::pageChanged, this, &PreviewPanel::showPageNumber);
    // `activated` comes from a choice by the user, not from setCurrentIndex(), so code that
    // changes the list must also set the zoom, as resetView does.
    connect(m_zoom, &QComboBox::activated, this, &PreviewPanel::applyZoom);
    m_pageBox->installEventFilter(this);
    addShortcuts();
}

PreviewPanel::~PreviewPanel() = default;

void PreviewPanel::buildToolbar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    auto *exit = toolButton(bar, "B_Sair", "&Sair", "Fechar a janela");
    auto *print = toolButton(bar, "B_Imprime", "&Imprime", "Imprimir o relatório");
    connect(exit, &QToolButton::clicked, this, &PreviewPanel::closeRequested);
    m_toFile = toolButton(bar, "B_Arquivo", "&Arquivo", "Imprimir em arquivo");
    m_toFile->setVisible(false);
    connect(print, &QToolButton::clicked, this, &PreviewPanel::printReport);
    connect(m_toFile, &QToolButton::clicked, this, &PreviewPanel::printToFile);
    row->addWidget(exit);
    row->addWidget(print);
    row->addWidget(m_toFile);

    auto *paging = new QGroupBox("Paginação", bar);
    auto *pagingRow = new QHBoxLayout(paging);
    // Each button carries the viewer method it calls, connected directly; the page number then
    // comes back through pageChanged.
    const struct { const char *name, *text, *hint; void (PreviewViewer::*go)(); } buttons[] = {
        {"B_Primeira", "|<", "Primeira página", &PreviewViewer::firstPage},
        {"B_Anterior", "<", "Página anterior", &PreviewViewer::priorPage},
        {"B_Proxima", ">", "Próxima página", &PreviewViewer::nextPage},
        {"B_Ultima", ">|", "Última página", &PreviewViewer::lastPage},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button = toolButton(paging, buttons[i].name, buttons[i].text, buttons[i].hint);
        connect(button, &QToolButton::clicked, m_viewer, buttons[i].go);
        pagingRow->addWidget(button);
        // Places the page box in the middle, after "<" and before ">".
        if (i == 1) {
            m_pageBox->setObjectName("NumEdit1");
            m_pageBox->setToolTip("Ir para a página ...");
            m_pageBox->setMaximumWidth(60);
            pagingRow->addWidget(m_pageBox);
        }
    }
    row->addWidget(paging);

    auto *zoomBox = new QGroupBox("Zoom", bar);
    auto *zoomRow = new QHBoxLayout(zoomBox);
    m_zoom->setObjectName("AdrockComboBox1");
    m_zoom->addItems(kZoomItems);
    zoomRow->addWidget(m_zoom);
    row->addWidget(zoomBox);
    row->addStretch(1);
}

// The actions added to the panel serve twice: as its context menu, in this order, and as its
// shortcuts. eventFilter also goes through them to decide which keys the page box must give up, so
// a shortcut added here works there too.
void PreviewPanel::addShortcuts()
{
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct { const char *text; QKeySequence keys; std::function<void()> run; } items[] = {
        {"Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printReport(); }},
        {"Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { m_pageBox->setFocus(); m_pageBox->selectAll(); }},
        {"Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_zoom->setFocus(); }},
        {"Sair", QKeySequence(Qt::Key_Escape), [this] { emit closeRequested(); }},
    };
    for (const auto &item : items) {
        auto *action = new QAction(item.text, this);
        action->setShortcut(item.keys);
        // Works while the focus is on the panel or a widget inside it, so the keys do not act
        // elsewhere in a window that holds the panel.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, item.run);
        addAction(action);
    }
    // On the menu, after "Imprime", only while the report allows it (see setReport).
    m_toFileAction = new QAction("Imprime em arquivo", this);
    connect(m_toFileAction, &QAction::triggered, this, &PreviewPanel::printToFile);
}

void PreviewPanel::setReport(const PreparedReport &report)
{
    m_viewer->setReport(report);
    // Hidden rather than shown first: a widget not yet on screen reports itself hidden.
    m_toFile->setHidden(!report.allowPrintToFile);
    // Taken out first, so that showing several reports leaves one entry at most. With it gone,
    // action 1 is "Ir para página ...", and inserting before that puts the entry right after
    // "Imprime".
    removeAction(m_toFileAction);
    if (report.allowPrintToFile)
        insertAction(actions().value(1), m_toFileAction);
}

// Made on first use and then kept, so each set-up dialog and print of this panel works on the same
// QPrinter.
QPrinter &PreviewPanel::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void PreviewPanel::printReport()
{
    const PreparedReport &prepared = m_viewer->report();
    if (prepared.isEmpty())
        return;
    // Called from a button or a shortcut: nothing may travel on into the event loop.
    try {
        // A false answer from the set-up ends the command without printing or a message.
        if (!showPrinterSetup(printer(), prepared.pageCount(), this))
            return;
        print(prepared, printer());
    } catch (...) {
        reportPrintError(std::current_exception());
    }
}

void PreviewPanel::printToFile()
{
    const PreparedReport &prepared = m_viewer->report();
    // Checked here as well as by hiding the button, so the report's permission holds however the
    // command is reached.
    if (!prepared.allowPrintToFile || prepared.isEmpty())
        return;
    // Qt's own dialog, so that it looks the same on every desktop and a test can type into it.
    QFileDialog dialog(this, QStringLiteral("Imprimir em arquivo"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Documento PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Proposes the report's title as the file name; an untitled report leaves the name to be
    // typed.
    if (!prepared.title.isEmpty())
        dialog.selectFile(prepared.title + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        exportPdf(prepared, dialog.selectedFiles().constFirst());
    } catch (...) {
        reportPrintError(std::current_exception());
    }
}

// Takes any exception as a pointer, so both output commands share one way out. When onPrintError
// is set it replaces the message box altogether.
void PreviewPanel::reportPrintError(std::exception_ptr error)
{
    if (onPrintError) {
        onPrintError(error);
        return;
    }
    QString text = QStringLiteral("Não foi possível imprimir o relatório.");
    try {
        // Thrown again just to sort it by type: a ReportError gives its own message, another
        // std::exception its what(), and anything else keeps the general text above.
        std::rethrow_exception(error);
    } catch (const ReportError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    QMessageBox::critical(this, QStringLiteral("Erro"), text);
}

// `index` is a position in kZoomItems, so the two must change together, as must showPreview, which
// picks entry 1 by number. From entry 3 on the percentage is read from the text itself: "75%"
// gives 75. An index outside the list, such as -1, leaves the zoom alone.
void PreviewPanel::applyZoom(int index)
{
    if (index == 0)
        m_viewer->setZoomMode(PreviewViewer::ZoomMode::PageWidth);
    else if (index == 1)
        m_viewer->setZoomMode(PreviewViewer::ZoomMode::WholePage);
    else if (index == 2)
        m_viewer->setZoomPercentage(100);
    else if (index > 2 && index < kZoomItems.size())
        m_viewer->setZoomPercentage(QString(kZoomItems[index]).remove('%').toInt());
    // Back to the page box, where the paging keys are handled.
    m_pageBox->setFocus();
}

void PreviewPanel::resetView()
{
    // Moving the list does not apply a zoom, so the next line sets the mode as well.
    m_zoom->setCurrentIndex(0);
    m_viewer->setZoomMode(PreviewViewer::ZoomMode::PageWidth);
    m_status->setText(m_viewer->statusText());
}

// Empty text, zero or anything that is no number moves nowhere. The box is then rewritten from the
// viewer's own page, so it shows where the viewer really is and not what was typed.
void PreviewPanel::goToTypedPage()
{
    bool ok = false;
    const int typed = m_pageBox->text().trimmed().toInt(&ok);
    if (ok && typed > 0)
        m_viewer->gotoPage(typed);
    showPageNumber(m_viewer->absolutePageNo());
}

void PreviewPanel::showPageNumber(int pageNo)
{
    m_pageBox->setText(QString::number(pageNo));
    // A new number can be typed straight over the one shown.
    if (m_pageBox->hasFocus())
        m_pageBox->selectAll();
}

// Returns true for a key it has used, even when nothing could move, which keeps it from the box;
// false lets digits and editing keys through to it.
bool PreviewPanel::pageBoxKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken before the box sees it: a numeric box would refuse Enter with a beep.
        goToTypedPage();
        return true;
    case Qt::Key_PageUp:
        // Scrolls within the page until its top is reached; the next press opens the previous page
        // at its bottom, so reading goes on without a gap. At the top of page 1 nothing happens.
        // Page Down mirrors this.
        if (!m_viewer->atTop()) {
            m_viewer->scrollSteps(0, -kPageScrollSteps);
        } else if (m_viewer->absolutePageNo() > 1) {
            m_viewer->priorPage();
            m_viewer->scrollToBottom();
        }
        return true;
    case Qt::Key_PageDown:
        if (!m_viewer->atBottom()) {
            m_viewer->scrollSteps(0, kPageScrollSteps);
        } else if (m_viewer->absolutePageNo() < m_viewer->pageCount()) {
            m_viewer->nextPage();
            m_viewer->scrollToTop();
        }
        return true;
    case Qt::Key_Home:
        // With Ctrl the first page, without it the top of the current one; End does the same at
        // the other side.
        control ? m_viewer->firstPage() : m_viewer->scrollToTop();
        return true;
    case Qt::Key_End:
        control ? m_viewer->lastPage() : m_viewer->scrollToBottom();
        return true;
    case Qt::Key_Up: m_viewer->scrollSteps(0, -1); return true;
    case Qt::Key_Down: m_viewer->scrollSteps(0, 1); return true;
    case Qt::Key_Left: m_viewer->scrollSteps(-1, 0); return true;
    case Qt::Key_Right: m_viewer->scrollSteps(1, 0); return true;
    default: return false;
    }
}

// Only events of the page box are handled. Focus changes are noted and still passed on, while
// shortcuts and movement keys stop here.
bool PreviewPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageBox && event->type() == QEvent::FocusIn)
        emit pageBoxFocused();
    // Leaving the box counts as Enter: a page typed before clicking elsewhere is still opened.
    if (watched == m_pageBox && event->type() == QEvent::FocusOut)
        goToTypedPage();
    if (watched == m_pageBox && event->type() == QEvent::ShortcutOverride) {
        // The box would take Ctrl+Z as undo: the preview's own shortcuts come first.
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : actions())
            if (action->shortcut() == pressed) {
                // Ignored but reported as handled: the box never sees the event and so cannot
                // claim the key, and Qt goes on to run the action's shortcut.
                event->ignore();
                return true;
            }
    }
    if (watched == m_pageBox && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (pageBoxKey(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
