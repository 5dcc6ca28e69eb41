/*
 * Drives the report preview through its widgets: paging, scrolling, zoom, focus, shortcuts,
 * printing and closing. The Preview fixture shows a four-page report in an 800 by 600 window, and
 * its tests send keys and clicks, then compare the viewer's page, zoom and scroll bars with the
 * page box and status text. The tests outside the fixture place a PreviewPanel inside another
 * widget and call the static PreviewWindow::preview, once with a modal window and once in an
 * unattended run.
 */
#include "pdf_probe.h"
#include "report_fixture.h"

#include "platform/report/output_devices.h"
#include "platform/report/preview_panel.h"
#include "platform/report/preview_viewer.h"
#include "platform/report/preview_window.h"
#include "platform/report/printing.h"

#include "platform/report/report_error.h"
#include "platform/rtl/unattended.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTimer>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Preview : public ::testing::Test {
protected:
    PaymentListing listing;
    PreviewWindow window;
    PreviewViewer *viewer = nullptr;
    QLineEdit *box = nullptr;

    void SetUp() override
    {
        // Sized for 48 rows to a page: 145 rows fill three pages and leave D145 alone on the
        // fourth. The group bands are switched off before prepare(), as their height would push
        // rows on to later pages.
        for (int i = 1; i <= 48 * 3 + 1; ++i)
            listing.add(1, "ALFA", QString("D%1").arg(i), "1");
        listing.group->enabled = false;
        listing.footerOfGroup->enabled = false;
        window.setReport(listing.report.prepare());
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewer = window.viewer();
        box = window.pageBox();
        ASSERT_EQ(viewer->pageCount(), 4);
    }
    // The runner is shared by the whole program, and those set in the tests capture locals by
    // reference, so it must not outlive the test.
    void TearDown() override { setPrinterSetupRunner({}); }

    // Keys go to the page box and not to the viewer, so the tests also prove that the box passes
    // on the keys that scroll and turn pages.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(box, Qt::Key(k), m); }
    int scroll() const { return viewer->verticalScrollBar()->value(); }
};

TEST_F(Preview, opensOnTheFirstPageAtPageWidthWithTheStatusShown)
{
    EXPECT_EQ(window.windowTitle(), "Relação Cheques Emitidos");
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(window.zoomList()->currentText(), "Largura da Página");
    EXPECT_EQ(window.statusLabel()->text(), "Página 1 de 4");
    EXPECT_EQ(window.findChild<QToolButton *>("B_Sair")->toolTip(), "Fechar a janela");
    EXPECT_EQ(window.findChild<QToolButton *>("B_Imprime")->text(), "&Imprime");
    EXPECT_EQ(box->objectName(), "NumEdit1");
    EXPECT_EQ(box->toolTip(), "Ir para a página ...");
    EXPECT_EQ(window.zoomList()->count(), 9);
    // The page fills the width: taller than the window, so it scrolls.
    EXPECT_GT(viewer->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Preview, endOnlyScrollsWhileControlEndGoesToTheLastPage)
{
    key(Qt::Key_End);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    EXPECT_TRUE(viewer->atBottom());
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    EXPECT_EQ(box->text(), "4");
    EXPECT_EQ(window.statusLabel()->text(), "Página 4 de 4");
    key(Qt::Key_Home);
    EXPECT_TRUE(viewer->atTop());
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
}

TEST_F(Preview, pageDownScrollsToTheBottomBeforeTurningThePage)
{
    const int before = scroll();
    key(Qt::Key_PageDown);
    EXPECT_EQ(scroll(), before + 10 * viewer->verticalScrollBar()->singleStep());
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    // The limit of 100 keys turns a viewer that never reaches the bottom into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 100 && !viewer->atBottom(); ++i)
        key(Qt::Key_PageDown);
    ASSERT_TRUE(viewer->atBottom());
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    EXPECT_TRUE(viewer->atTop());
    key(Qt::Key_PageUp);   // at the top: back to the bottom of the page before
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    EXPECT_TRUE(viewer->atBottom());
    // Down has nowhere to go at the bottom and does not turn the page, so after Up the view is one
    // step above the maximum.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(scroll(), viewer->verticalScrollBar()->maximum() - viewer->verticalScrollBar()->singleStep());
}

TEST_F(Preview, aTypedPageIsShownOnEnterAndClampedToThePagesThereAre)
{
    box->selectAll();
    QTest::keyClicks(box, "3");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    box->selectAll();
    QTest::keyClicks(box, "99");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    EXPECT_EQ(box->text(), "4");
    box->selectAll();
    QTest::keyClicks(box, "x");   // not a number: the box keeps digits only
    EXPECT_EQ(box->text(), "4");
}

TEST_F(Preview, theZoomListSetsTheScaleAndGivesTheFocusBackToThePageBox)
{
    window.applyZoom(2);   // "Tamanho Normal"
    EXPECT_EQ(viewer->zoom(), 100);
    // An A4 page is 210 mm wide, which at 96 dots per inch is 793.7, rounded to 794 pixels; the
    // widget adds 24 to that.
    EXPECT_EQ(viewer->widget()->width(), 794 + 24);
    window.applyZoom(5);   // "50%"
    EXPECT_EQ(viewer->zoom(), 50);
    // Half size means 48 dots per inch: 297 / 25.4 * 48 is 561.3, so the widget is 561 + 24 = 585
    // pixels high.
    EXPECT_EQ(viewer->widget()->height(), qRound(297 / 25.4 * 48) + 24);
    window.applyZoom(1);   // "Página Inteira": nothing to scroll
    EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0);
    // At 100% the page is about 1123 pixels high, so even the full 600 of the window would allow
    // just 53%.
    EXPECT_LT(viewer->zoom(), 60);
    window.applyZoom(8);   // "150%"
    EXPECT_EQ(viewer->zoom(), 150);
    EXPECT_GT(viewer->horizontalScrollBar()->maximum(), 0);
    key(Qt::Key_Right);
    EXPECT_EQ(viewer->horizontalScrollBar()->value(), viewer->horizontalScrollBar()->singleStep());
    window.applyZoom(0);
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Preview, printGoesThroughTheSetUpDialogToThePrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("visualizacao.pdf");
    // Captured by reference, so the one runner cancels the first click and accepts the second. It
    // sets the output file both times, which shows that the returned value is what stops the
    // print.
    bool answer = false;
    setPrinterSetupRunner([&](QPrinter &printer, int pages, QWidget *) {
        EXPECT_EQ(pages, 4);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return answer;
    });
    window.findChild<QToolButton *>("B_Imprime")->click();
    EXPECT_FALSE(QFile::exists(path));   // cancelled
    answer = true;
    window.findChild<QToolButton *>("B_Imprime")->click();
    EXPECT_EQ(PdfProbe(path).pageCount(), 4);
}

TEST_F(Preview, leavingThePageBoxGoesToTheTypedPageAndAnEmptyBoxShowsTheCurrentOne)
{
    // Keyboard focus belongs to the active window, so the checks on leaving the box depend on
    // this.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "2");
    window.zoomList()->setFocus();
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    box->setFocus();
    // With the box empty there is no page to go to: the viewer stays on page 2 and that number is
    // written back.
    box->clear();
    window.zoomList()->setFocus();
    EXPECT_EQ(box->text(), "2");
}

TEST_F(Preview, aPrintThatFailsGoesToTheHoldersErrorHandler)
{
    QStringList errors;
    window.panel()->onPrintError = [&](std::exception_ptr error) {
        // The handler receives an exception_ptr, and rethrowing it is the way to get at the type.
        // An exception other than ReportError would leave this handler uncaught.
        try {
            std::rethrow_exception(error);
        } catch (const ReportError &e) {
            errors << e.message();
        }
    };
    setPrinterSetupRunner([&](QPrinter &printer, int, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder is one that does not exist, so the PDF cannot be opened and printing fails at
        // the start.
        printer.setOutputFileName("/nao/existe/visualizacao.pdf");
        return true;
    });
    window.findChild<QToolButton *>("B_Imprime")->click();
    EXPECT_EQ(errors, QStringList({"Não foi possível iniciar a impressão."}));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Preview, thePagingButtonsAndExit)
{
    window.findChild<QToolButton *>("B_Ultima")->click();
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    window.findChild<QToolButton *>("B_Anterior")->click();
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    window.findChild<QToolButton *>("B_Primeira")->click();
    // Already on the first page, so this click must change nothing.
    window.findChild<QToolButton *>("B_Anterior")->click();
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    window.findChild<QToolButton *>("B_Proxima")->click();
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    window.findChild<QToolButton *>("B_Sair")->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace

namespace {

TEST_F(Preview, theShortcutsReachThePageBoxTheZoomListAndTheExit)
{
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.zoomList()->setFocus();
    QTest::keyClick(window.zoomList(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(box->hasFocus());
    // A line edit normally takes Ctrl+Z as undo; here it has to reach the zoom list even with the
    // page box focused.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.zoomList()->hasFocus());
    window.applyZoom(3);   // the zoom hands the focus back to the page box
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(PreviewPanel, aScreenCanHoldThePanelAndHearItsExit)
{
    PaymentListing l;
    l.add(1, "ALFA", "D1", "1");
    QWidget screen;
    auto *panel = new PreviewPanel(&screen);
    panel->setReport(l.report.prepare());
    int exits = 0, focused = 0;
    QObject::connect(panel, &PreviewPanel::closeRequested, [&] { ++exits; });
    QObject::connect(panel, &PreviewPanel::pageBoxFocused, [&] { ++focused; });
    screen.resize(700, 500);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    panel->pageBox()->setFocus();
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(panel->statusLabel()->text(), "Página 1 de 1");
    panel->findChild<QToolButton *>("B_Sair")->click();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(screen.isVisible());   // the holder decides what closing means
}

// Where the window manager will not maximise a dialog, the preview still opens as large
// as the screen allows, never at the few hundred pixels its contents ask for.
TEST(PreviewSize, opensOverTheWholeAvailableScreenOfItsParent)
{
    PaymentListing l;
    l.add(1, "ALFA", "D1", "1");
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    QRect normal;
    // preview() blocks in the window's own modal loop, so the measuring and closing are queued
    // beforehand and run inside that loop.
    QTimer::singleShot(0, [&] {
        if (auto *w = QApplication::activeModalWidget()) {
            // normalGeometry is the geometry outside the maximised state, so the check holds
            // whether or not the window manager maximised the window.
            normal = w->normalGeometry();
            w->close();
        }
    });
    PreviewWindow::preview(l.report, &parent);
    EXPECT_EQ(normal.size(), parent.screen()->availableGeometry().size());
}

// A script run has nobody to close a modal window: the preview returns at once and what
// it would show is on standard error, so the run goes on and its reader sees why.
TEST(PreviewUnattended, writesThePagesTextsInsteadOfWaitingOnAWindow)
{
    PaymentListing l;
    l.add(1, "ALFA", "D1", "1");
    l.add(2, "BETA", "D2", "1");
    rtl::setUnattended(true);
    ::testing::internal::CaptureStderr();
    PreviewWindow::preview(l.report);
    const QString written = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // Reset ahead of the assertions: ASSERT_FALSE leaves the test at once, and the flag would then
    // stay set for the tests after it.
    rtl::setUnattended(false);
    const QStringList lines = written.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Relação Cheques Emitidos");
    EXPECT_TRUE(lines.contains("ALFA"));
    EXPECT_TRUE(lines.contains("D2"));
}

} // namespace
