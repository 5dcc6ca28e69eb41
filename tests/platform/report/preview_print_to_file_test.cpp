#include "pdf_probe.h"
#include "report_fixture.h"

#include "platform/report/preview_viewer.h"
#include "platform/report/preview_window.h"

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

// Answers the save dialog the preview opens by typing `path` and Enter (or cancelling
// when it is empty); `title` gets the dialog's title and `suggested` the name it offered.
// A dialog still open on a later poll (the name box's completer took the Enter) is given
// the path whole.
void answerSaveDialog(const QString &path, QString &title, QString &suggested)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    auto answered = std::make_shared<QPointer<QFileDialog>>();
    auto seen = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, &title, &suggested, answered, seen] {
        if (*seen) {
            if (!*answered || !(*answered)->isVisible()) {
                poll->stop();
                poll->deleteLater();
                return;
            }
            (*answered)->selectFile(path);
            static_cast<QDialog *>(answered->data())->accept();
            return;
        }
        QFileDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return;
        *answered = dialog;
        *seen = true;
        title = dialog->windowTitle();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        suggested = name->text();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start();
}

struct Listing {
    PaymentListing listing;
    PreviewWindow window;

    explicit Listing(bool allowPrintToFile)
    {
        for (int i = 1; i <= 60; ++i)
            listing.add(1, "ALFA", QString("D%1").arg(i), "1");
        listing.report.allowPrintToFile = allowPrintToFile;
        window.setReport(listing.report.prepare());
        window.resize(800, 600);
        window.show();
    }
    QToolButton *toFile() const { return window.findChild<QToolButton *>("B_Arquivo"); }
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

    answerSaveDialog(QString(), title, suggested);
    QTest::mouseClick(l.toFile(), Qt::LeftButton);
    EXPECT_EQ(title, "Imprimir em arquivo");
    EXPECT_EQ(suggested, "Relação Cheques Emitidos.pdf");
    EXPECT_FALSE(QFile::exists(path));   // cancelled: nothing written

    answerSaveDialog(path, title, suggested);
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
    answerSaveDialog(dir.filePath("sem_extensao"), title, suggested);
    l.menuItem()->trigger();
    EXPECT_EQ(PdfProbe(dir.filePath("sem_extensao.pdf")).pageCount(), l.window.viewer()->pageCount());
}

} // namespace
