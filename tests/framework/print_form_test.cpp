/*
 * Checks the base form of the print dialogs: toolbar, menu, the guard around the buttons, the
 * check of the focused field, the keys and the choice of printer. Most tests use a small
 * descendant that records each run of its handler, so a dropped click shows as a missing entry.
 * Its body can be swapped to click again, fail or print. Exceptions that leave a handler reach the
 * application's exception handler, which collects their messages in the fixture.
 */
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/report/data_source.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"
#include "tests/framework/grid_table.h"
#include "src/framework/print_form.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// A print dialog as the screens derive it: one field, and one handler bound to both
// buttons that tells them apart by the button clicked.
class ReceiptDialog : public TF_Print_Form {
public:
    // Edit1 is created before Edit2, and Qt takes the tab order from the order of creation; the
    // Enter test depends on it.
    ReceiptDialog()
    {
        setObjectName("F_Relatorio_Recibo");
        new QVBoxLayout(Client);
        Edit1 = new vcl::TEdit("Edit1", Client);
        Edit2 = new vcl::TEdit("Edit2", Client);
    }
    vcl::TEdit *Edit1;
    vcl::TEdit *Edit2;
    QStringList runs;
    // What the handler does after noting its run. It may be empty, in which case the click is just
    // recorded.
    std::function<void(QObject *)> body;

    // Passes its own sender on, so the shared handler records the button really clicked.
    void B_VisualizaClick(QObject *sender) override { B_ImprimeClick(sender); }
    void B_ImprimeClick(QObject *sender) override
    {
        // Noted before the body runs, so a run that throws is still in the list.
        runs << sender->objectName();
        if (body)
            body(sender);
    }
};

class PrintForm : public ::testing::Test {
protected:
    ReceiptDialog form;
    QStringList errors;

    void SetUp() override
    {
        vcl::setApplicationExceptionHandler(
            [this](QObject *, const std::exception &e) { errors << vcl::errorMessage(e); });
    }
    // Both hooks are global and refer to this fixture or to a test's locals, so they must be gone
    // before the next test.
    void TearDown() override
    {
        vcl::setApplicationExceptionHandler(nullptr);
        report::setPrinterSetupRunner({});
    }
};

TEST_F(PrintForm, theToolbarAndTheMenuOfTheBase)
{
    TF_Print_Form base;
    EXPECT_EQ(base.windowTitle(), "Relatorio");
    EXPECT_TRUE(base.keyPreview);
    const struct { vcl::TSpeedButton *button; const char *name, *text, *hint; } buttons[] = {
        {base.B_Visualiza, "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo"},
        {base.B_Imprime, "B_Imprime", "&Imprime", "Imprime o relatório"},
        {base.B_Sair, "B_Sair", "&Sair", "Fecha a tela"},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->text(), b.text) << b.name;
        EXPECT_EQ(b.button->toolTip(), b.hint) << b.name;
    }
    const struct { QAction *item; const char *name, *text; QKeySequence keys; } items[] = {
        {base.Visualiza1, "Visualiza1", "&Visualiza", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {base.Imprime1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {base.Sair1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape)},
    };
    for (const auto &i : items) {
        EXPECT_EQ(i.item->objectName(), i.name);
        EXPECT_EQ(i.item->text(), i.text) << i.name;
        EXPECT_EQ(i.item->shortcut(), i.keys) << i.name;
    }
    // Four entries, because the separator before the last one counts as an action too.
    const QList<QAction *> menu = base.actions();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_TRUE(menu[2]->isSeparator());
    EXPECT_EQ(menu[2]->objectName(), "N1");
}

TEST_F(PrintForm, showingEnablesPreviewAndPrintForTheUsersPrintRight)
{
    // Both are switched off first, so finding them enabled later proves that showing the form did
    // it.
    form.B_Visualiza->setEnabled(false);
    form.B_Imprime->setEnabled(false);
    ASSERT_TRUE(bringToFront(&form));
    EXPECT_TRUE(form.B_Visualiza->isEnabled());
    EXPECT_TRUE(form.B_Imprime->isEnabled());
}

TEST_F(PrintForm, aClickWhileTheFirstStillRunsIsDroppedSilently)
{
    // click() calls the handler at once, so these two run inside the first click. Without the
    // guard, the body would call itself again without end. The guard covers both buttons together,
    // not each one alone.
    form.body = [this](QObject *) {
        // Clicks that reach the screen while the report is being made.
        form.B_Imprime->click();
        form.B_Visualiza->click();
    };
    form.B_Visualiza->click();
    EXPECT_EQ(form.runs, QStringList({"B_Visualiza"}));
    // The body is still set and clicks twice more, yet just one entry is added: the guard is up
    // again for this run.
    form.B_Imprime->click();   // the first click has ended: the next one runs
    EXPECT_EQ(form.runs, QStringList({"B_Visualiza", "B_Imprime"}));
    EXPECT_TRUE(errors.isEmpty());
}

// Three clicks follow one another: one fails with a message, one aborts silently and one succeeds.
// The third runs only if the guard was released although the handlers before it left by an
// exception.
TEST_F(PrintForm, aHandlerThatFailsFreesTheButtonsForTheNextClick)
{
    form.body = [](QObject *) { throw vcl::Exception("Impressora indisponível"); };
    form.B_Imprime->click();
    EXPECT_EQ(errors, QStringList({"Impressora indisponível"}));
    form.body = [](QObject *) { rtl::Abort(); };
    form.B_Visualiza->click();
    form.body = nullptr;
    form.B_Imprime->click();
    EXPECT_EQ(form.runs, QStringList({"B_Imprime", "B_Visualiza", "B_Imprime"}));
    EXPECT_EQ(errors.size(), 1);   // the silent abort told nobody
}

TEST_F(PrintForm, theFocusedFieldIsCheckedBeforeTheReportStarts)
{
    bool refuse = true;
    int checks = 0;
    // Stands for a field check that refuses its value by aborting. The flag is captured by
    // reference, so the same handler lets the second click through.
    vcl::events(form.Edit1).OnExit = [&](QObject *) {
        ++checks;
        if (refuse)
            rtl::Abort();
    };
    ASSERT_TRUE(bringToFront(&form));
    form.Edit1->setFocus();
    settle();
    form.B_Imprime->click();
    // The check ran once and stopped the click before the print handler, with the focus still in
    // the field so the user can correct it.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(form.runs.isEmpty());
    EXPECT_TRUE(form.Edit1->hasFocus());
    refuse = false;
    form.B_Imprime->click();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(form.runs, QStringList({"B_Imprime"}));
}

TEST_F(PrintForm, escDoesNothingUntilTheDescendantBindsTheMenu)
{
    ASSERT_TRUE(bringToFront(&form));
    form.Edit1->setFocus();
    settle();
    // The menu item has the Esc shortcut from the base, but no click handler is bound yet, so the
    // form stays open.
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(form.isVisible());
    vcl::events(form.Sair1).OnClick = [this](QObject *s) { form.B_SairClick(s); };
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PrintForm, enterMovesToTheNextFieldButMovesTheColumnInAGrid)
{
    quira::test::GridTable table;
    db::TDataSource source(&table);
    auto *grid = new vcl::TDBGrid("DBGrid1", form.Client);
    grid->setDataSource(&source);
    ASSERT_TRUE(bringToFront(&form));
    form.Edit1->setFocus();
    settle();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_TRUE(form.Edit2->hasFocus());
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    // Enter in the grid goes from column 1 to column 0 and keeps the focus there, instead of
    // moving on to another field as it does from Edit1.
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(PrintForm, thePrinterDialogChoosesThePrinterTheReportIsPrintedOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("recibos.pdf");
    int offered = -1;
    report::setPrinterSetupRunner([&](QPrinter &printer, int pages, QWidget *) {
        offered = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The range is part of what the user chooses, and it must still apply when the report is
        // printed later.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    });
    form.B_ConfiguraClick(form.B_Sair);
    EXPECT_EQ(offered, 0);   // any page may be named: the report is not made yet

    report::MemoryDataSource rows({"NOME"});
    for (const char *name : {"ALFA", "BETA", "GAMA"})
        rows.appendRow({name});
    report::Report receipts;
    receipts.setDataSource(&rows);
    // Each band is 250 mm high, so a page holds one row: ALFA, BETA and GAMA take pages 1, 2 and
    // 3, and the range 2 to 2 leaves BETA alone.
    auto *detail = receipts.addBand(report::BandType::Detail, "DetailBand1", 250);
    detail->add<report::DataField>("Nome", 0, 0, 60, 5)->fieldName = "NOME";
    // Prints on the printer held by the form's PrintDialog1, the one set up above through
    // B_ConfiguraClick. With another printer, neither the file nor the range would apply.
    form.body = [&](QObject *) { report::print(receipts.prepare(), form.PrintDialog1.printer()); };
    form.B_Imprime->click();

    const PdfProbe pdf(path);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageWords(1), QStringList({"BETA"}));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
