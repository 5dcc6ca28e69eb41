/*
 * Checks saving a previewed report as a PDF from the preview window, by the button and by the menu
 * entry. Listing prepares a payments report and hands the result to a shown window; each test then
 * works the window's controls, with a scripted answer where a file dialog opens. What was written
 * is read back with PdfProbe and compared with the page count the viewer reports.
 */
#include "pdf_probe.h"
#include "report_fixture.h"

#include "platform/report/preview_viewer.h"
#include "platform/report/preview_window.h"
#include "tests/support/file_dialog_answer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Listing {
    PaymentListing listing;
    PreviewWindow window;

    explicit Listing(bool allowPrintToFile)
    {
        // Sixty rows of 5 mm make 300 mm, more than the 297 mm height of an A4 page, so the
        // listing runs over more than one page.
        for (int i = 1; i <= 60; ++i)
            listing.add(1, "ALFA", QString("D%1").arg(i), "1");
        // Set before prepare(), because the window is given the prepared result and not the
        // report.
        listing.report.allowPrintToFile = allowPrintToFile;
        window.setReport(listing.report.prepare());
        window.resize(800, 600);
        window.show();
    }
    QToolButton *toFile() const { return window.findChild<QToolButton *>("B_Arquivo"); }
    // Null when the entry is not offered, so only a Listing built with true may use the result
    // unchecked.
    QAction *menuItem() const
    {
        for (QAction *a : window.panel()->actions())
            if (a->text() == "Imprime em arquivo")
                return a;
        return nullptr;
    }
};

TEST(PreviewPrintToFile, offeredOnlyWhenTheReportAllowsIt)
{
    for (const bool allowed : {false, true}) {
        Listing l(allowed);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&l.window));
        // The button exists either way; a report that does not allow it just hides it.
        ASSERT_NE(l.toFile(), nullptr);
        EXPECT_EQ(l.toFile()->isVisible(), allowed) << allowed;
        // On the menu right after "Imprime", or not there at all.
        const QList<QAction *> menu = l.window.panel()->actions();
        EXPECT_EQ(menu.size(), allowed ? 5 : 4);
        EXPECT_EQ(menu.value(1)->text(), allowed ? "Imprime em arquivo" : "Ir para página ...");
        EXPECT_EQ(l.toFile()->text(), "&Arquivo");
        EXPECT_EQ(l.toFile()->toolTip(), "Imprimir em arquivo");
    }
}

TEST(PreviewPrintToFile, theButtonWritesThePreparedPagesToTheFileChosen)
{
    Listing l(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l.window));
    const int pages = l.window.viewer()->pageCount();
    ASSERT_GT(pages, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("cheques.pdf");
    QString title, suggested;

    // The answer is set up ahead of the click, since the checks right after the click expect the
    // dialog to be over.
    quira::test::answerFileDialog(QString(), title, &suggested);
    QTest::mouseClick(l.toFile(), Qt::LeftButton);
    EXPECT_EQ(title, "Imprimir em arquivo");
    EXPECT_EQ(suggested, "Relação Cheques Emitidos.pdf");
    EXPECT_FALSE(QFile::exists(path));   // cancelled: nothing written

    quira::test::answerFileDialog(path, title, &suggested);
    QTest::mouseClick(l.toFile(), Qt::LeftButton);
    const PdfProbe pdf(path);
    EXPECT_EQ(pdf.pageCount(), pages);
    EXPECT_TRUE(pdf.pageWords(1).contains("D1"));
    EXPECT_TRUE(pdf.pageWords(pages).contains("D60"));
}

TEST(PreviewPrintToFile, theMenuItemWritesTheFileWithItsSuffixAdded)
{
    Listing l(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l.window));
    QTemporaryDir dir;
    QString title, suggested;
    quira::test::answerFileDialog(dir.filePath("sem_extensao"), title, &suggested);
    l.menuItem()->trigger();
    EXPECT_EQ(PdfProbe(dir.filePath("sem_extensao.pdf")).pageCount(), l.window.viewer()->pageCount());
}

} // namespace
