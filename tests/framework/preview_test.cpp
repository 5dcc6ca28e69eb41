/*
 * Checks the report preview window: its controls, zoom, keys, paging, printing and the way Execute
 * opens and closes it. A report of known length gives page numbers and line texts that can be
 * worked out beforehand. The Preview tests put prepared pages straight into the panel and so need
 * no modal loop. The PreviewExecute tests call Execute itself, and where the window opens, a
 * callback set through whenNextShown must close it or the test would never return. The counter in
 * the report shows that paging, focus changes and printing reuse the pages once made.
 */
#include "platform/report/data_source.h"
#include "platform/report/preview_panel.h"
#include "platform/report/preview_viewer.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/num_edit.h"
#include "src/framework/preview.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// Four pages of numbered lines (59 lines of 4.5 mm a page, one on the last), "Linha N" on
// each line and "Página N" at the foot of each page, counting how often it was generated.
struct FourPageReport {
    // Declared before the report, which keeps a pointer to it; members are destroyed in reverse
    // order, so the rows outlive the report.
    report::MemoryDataSource rows{{"LINHA"}};
    report::Report report;
    int generated = 0;

    FourPageReport()
    {
        report.title = "Razão de Fornecedores";
        report.setDataSource(&rows);
        auto *detail = report.addBand(report::BandType::Detail, "DetailBand1", 4.5);
        detail->add<report::DataField>("Linha", 0, 0, 60, 4.5)->fieldName = "LINHA";
        auto *footer = report.addBand(report::BandType::PageFooter, "Rodape", 8);
        auto *page = footer->add<report::SystemField>("Pagina", 150, 1, 40, 5);
        page->kind = report::SystemField::Kind::PageNumber;
        page->prefix = "Página ";
        // Runs once for each generation, which makes the counter a measure of how often the pages
        // were made. The lambda holds this, so the struct must not be copied or moved.
        report.beforePrint = [this](report::Report &, bool &) { ++generated; };
        // 59 * 3 + 1 = 178 lines: three full pages and a fourth with a single line. The rows may
        // be added after setDataSource, because they are read when the report is prepared.
        for (int i = 1; i <= 59 * 3 + 1; ++i)
            rows.appendRow({QString("Linha %1").arg(i)});
    }
};

// The preview open on the report, as Execute leaves it, without its modal loop.
class Preview : public ::testing::Test {
protected:
    // Stands before the form so that it is destroyed after it.
    FourPageReport source;
    TF_Preview form;
    report::PreviewViewer *viewer = nullptr;

    // Preparing here is the one generation that the printing test later counts. The window size is
    // fixed because the scroll ranges depend on it, and the focus goes to the page box, where the
    // keys are sent. If an ASSERT fails here, gtest skips the test body.
    void SetUp() override
    {
        form.panel()->setReport(source.report.prepare());
        form.resize(800, 600);
        ASSERT_TRUE(bringToFront(&form));
        viewer = form.ppViewer1;
        ASSERT_EQ(viewer->pageCount(), 4);
        form.NumEdit1->setFocus();
        settle();
    }
    // Both hooks are global, and the tests' lambdas capture locals by reference. Left in place,
    // they would be called by a later test after those locals are gone.
    void TearDown() override
    {
        report::setPrinterSetupRunner({});
        vcl::setApplicationExceptionHandler(nullptr);
    }

    // Keys go to the page box, not to the viewer: the box has the focus in normal use and passes
    // them on as scrolling or paging.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(form.NumEdit1, Qt::Key(k), m); }
    QScrollBar *vertical() const { return viewer->verticalScrollBar(); }
    QScrollBar *horizontal() const { return viewer->horizontalScrollBar(); }
    void typePage(const QString &text)
    {
        // With the old number selected, the typed digits replace it instead of being added to it.
        form.NumEdit1->selectAll();
        QTest::keyClicks(form.NumEdit1, text);
    }
    void chooseZoom(int index)
    {
        form.AdrockComboBox1->setCurrentIndex(index);
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so it is sent by
        // hand. The index is set first, so that a handler reading the list finds the new entry.
        emit form.AdrockComboBox1->activated(index);
    }
};

TEST(PreviewExecute, opensOverTheWholeAvailableScreenEvenWhereItIsNotMaximised)
{
    FourPageReport source;
    TF_Preview form;
    QSize normal;
    vcl::TForm::whenNextShown([&](vcl::TForm *shown) {
        // The normal geometry is the one the window has when it is not maximised, so it can be
        // checked even while the window is maximised.
        normal = shown->normalGeometry().size();
        shown->setModalResult(vcl::mrCancel);
    });
    form.Execute(source.report);
    EXPECT_EQ(normal, form.screen()->availableGeometry().size());
}

TEST_F(Preview, theWindowAndItsControls)
{
    EXPECT_EQ(form.windowTitle(), "Visualização");
    EXPECT_EQ(viewer->objectName(), "ppViewer1");
    EXPECT_EQ(form.L_Status->objectName(), "L_Status");
    EXPECT_EQ(form.L_Status->text(), "Página 1 de 4");
    EXPECT_EQ(form.B_Sair->text(), "&Sair");
    EXPECT_EQ(form.B_Sair->toolTip(), "Fechar a janela");
    EXPECT_EQ(form.B_Imprime->text(), "&Imprime");
    EXPECT_EQ(form.B_Imprime->toolTip(), "Imprimir o relatório");
    const struct { const char *name, *hint; } paging[] = {
        {"B_Primeira", "Primeira página"},
        {"B_Anterior", "Página anterior"},
        {"B_Proxima", "Próxima página"},
        {"B_Ultima", "Última página"},
    };
    // The buttons are found by object name, so renaming one breaks this test and the others that
    // page with them.
    for (const auto &p : paging)
        EXPECT_EQ(form.findChild<QToolButton *>(p.name)->toolTip(), p.hint) << p.name;
    EXPECT_EQ(form.NumEdit1->objectName(), "NumEdit1");
    EXPECT_EQ(form.NumEdit1->toolTip(), "Ir para a página ...");
    EXPECT_EQ(form.NumEdit1->Decimals(), 0);
    EXPECT_TRUE(form.NumEdit1->Alignment() & Qt::AlignHCenter);
    EXPECT_EQ(form.NumEdit1->Value(), 1);
    EXPECT_EQ(form.AdrockComboBox1->objectName(), "AdrockComboBox1");
}

TEST_F(Preview, thePopUpMenuAndItsShortcutsReachThePageBoxAndTheZoomList)
{
    const struct { const char *text; QKeySequence keys; } items[] = {
        {"Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Sair", QKeySequence(Qt::Key_Escape)},
    };
    const QList<QAction *> menu = form.panel()->actions();
    ASSERT_EQ(menu.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu[i]->text(), items[i].text);
        EXPECT_EQ(menu[i]->shortcut(), items[i].keys) << items[i].text;
    }
    // Ctrl+Z is the numeric box's undo key; the preview's own meaning comes first.
    QTest::keyClick(form.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.AdrockComboBox1->hasFocus());
    // The focus has moved to the zoom list by now, so this shortcut is tried from there and not
    // from the page box.
    QTest::keyClick(form.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form.NumEdit1->hasFocus());
}

// A percent of 0 marks the two modes that fit the page to the window. Their zoom depends on the
// window size, so only the mode is compared.
TEST_F(Preview, theZoomListOffersItsNineEntriesAndHandsTheFocusToThePageBox)
{
    const struct { const char *text; report::PreviewViewer::ZoomMode mode; double percent; } entries[] = {
        {"Largura da Página", report::PreviewViewer::ZoomMode::PageWidth, 0},
        {"Página Inteira", report::PreviewViewer::ZoomMode::WholePage, 0},
        {"Tamanho Normal", report::PreviewViewer::ZoomMode::Percentage, 100},
        {"10%", report::PreviewViewer::ZoomMode::Percentage, 10},
        {"25%", report::PreviewViewer::ZoomMode::Percentage, 25},
        {"50%", report::PreviewViewer::ZoomMode::Percentage, 50},
        {"75%", report::PreviewViewer::ZoomMode::Percentage, 75},
        {"100%", report::PreviewViewer::ZoomMode::Percentage, 100},
        {"150%", report::PreviewViewer::ZoomMode::Percentage, 150},
    };
    ASSERT_EQ(form.AdrockComboBox1->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.AdrockComboBox1->itemText(i), entries[i].text);
        // The focus is put on the list before each choice; otherwise the box might just have kept
        // it from the round before, and the last check would prove nothing.
        form.AdrockComboBox1->setFocus();
        chooseZoom(i);
        EXPECT_EQ(viewer->zoomMode(), entries[i].mode) << entries[i].text;
        if (entries[i].percent > 0) {
            EXPECT_EQ(viewer->zoom(), entries[i].percent) << entries[i].text;
        }
        EXPECT_TRUE(form.NumEdit1->hasFocus()) << entries[i].text;
    }
    chooseZoom(1);   // the whole page: nothing to scroll
    EXPECT_EQ(vertical()->maximum(), 0);
    chooseZoom(0);   // the page width: the page is taller than the window
    EXPECT_EQ(horizontal()->maximum(), 0);
    EXPECT_GT(vertical()->maximum(), 0);
}

// What a key in the page box does, from the top or the bottom of a page.
enum class At { Top, Bottom };
// The order matches the array of expected positions in thePageBoxKeys, which is indexed by these
// values. AnyPosition stays last because it has no entry there.
enum class Then { Top, Bottom, TenStepsDown, TenStepsUp, OneStepDown, OneStepUp, AnyPosition };

struct KeyCase {
    const char *what;
    int startPage;
    At start;
    int key;
    Qt::KeyboardModifiers modifiers;
    int page;
    Then then;
};

// Each row starts from a page and position of its own, so rows can be added or moved freely.
// AnyPosition is used for the jumps to the first and last page, where just the page is checked.
const KeyCase kKeyCases[] = {
    {"End only scrolls", 2, At::Top, Qt::Key_End, Qt::NoModifier, 2, Then::Bottom},
    {"Ctrl+End goes to the last page", 2, At::Top, Qt::Key_End, Qt::ControlModifier, 4, Then::AnyPosition},
    {"Home only scrolls", 3, At::Bottom, Qt::Key_Home, Qt::NoModifier, 3, Then::Top},
    {"Ctrl+Home goes to the first page", 3, At::Bottom, Qt::Key_Home, Qt::ControlModifier, 1, Then::AnyPosition},
    {"Page Down scrolls ten steps", 2, At::Top, Qt::Key_PageDown, Qt::NoModifier, 2, Then::TenStepsDown},
    {"Page Down at the bottom: next page, at its top", 2, At::Bottom, Qt::Key_PageDown, Qt::NoModifier, 3, Then::Top},
    {"Page Down at the bottom of the last page", 4, At::Bottom, Qt::Key_PageDown, Qt::NoModifier, 4, Then::Bottom},
    {"Page Up scrolls ten steps", 2, At::Bottom, Qt::Key_PageUp, Qt::NoModifier, 2, Then::TenStepsUp},
    {"Page Up at the top: previous page, at its bottom", 3, At::Top, Qt::Key_PageUp, Qt::NoModifier, 2, Then::Bottom},
    {"Page Up at the top of the first page", 1, At::Top, Qt::Key_PageUp, Qt::NoModifier, 1, Then::Top},
    {"Down scrolls one step", 2, At::Top, Qt::Key_Down, Qt::NoModifier, 2, Then::OneStepDown},
    {"Up scrolls one step", 2, At::Bottom, Qt::Key_Up, Qt::NoModifier, 2, Then::OneStepUp},
    {"Up at the top stays", 2, At::Top, Qt::Key_Up, Qt::NoModifier, 2, Then::Top},
};

TEST_F(Preview, thePageBoxKeys)
{
    const int step = vertical()->singleStep();
    // Ten steps must fit inside the scroll range. With a shorter range they would stop at the end,
    // and TenStepsDown could not be told from Bottom.
    ASSERT_GT(vertical()->maximum(), 10 * step);
    for (const KeyCase &c : kKeyCases) {
        viewer->gotoPage(c.startPage);
        // Comes after gotoPage, so that the position set is the one on the starting page.
        c.start == At::Top ? viewer->scrollToTop() : viewer->scrollToBottom();
        key(c.key, c.modifiers);
        EXPECT_EQ(viewer->absolutePageNo(), c.page) << c.what;
        EXPECT_EQ(form.NumEdit1->Value(), c.page) << c.what;
        EXPECT_EQ(form.L_Status->text(), QString("Página %1 de 4").arg(c.page)) << c.what;
        const int max = vertical()->maximum();
        // In the order of Then. With a maximum of 500 and a step of 20, for example, ten steps
        // down from the top give 200 and ten steps up from the bottom give 300.
        const int expected[] = {0, max, 10 * step, max - 10 * step, step, max - step};
        if (c.then != Then::AnyPosition) {
            EXPECT_EQ(vertical()->value(), expected[int(c.then)]) << c.what;
        }
        EXPECT_TRUE(form.NumEdit1->hasFocus()) << c.what;
    }
}

TEST_F(Preview, theArrowsScrollSidewaysOneStep)
{
    chooseZoom(8);   // 150%: wider than the window
    // Guarantees room for two full steps, so the second key press cannot be cut short at the edge.
    ASSERT_GT(horizontal()->maximum(), 2 * horizontal()->singleStep());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(horizontal()->value(), 2 * horizontal()->singleStep());
    key(Qt::Key_Left);
    EXPECT_EQ(horizontal()->value(), horizontal()->singleStep());
    EXPECT_EQ(viewer->absolutePageNo(), 1);
}

TEST_F(Preview, aTypedPageIsShownOnEnterOrOnLeavingTheBox)
{
    typePage("3");
    EXPECT_EQ(viewer->absolutePageNo(), 1);   // not before Enter
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    EXPECT_EQ(form.L_Status->text(), "Página 3 de 4");
    EXPECT_EQ(form.NumEdit1->selectedText(), "3");   // ready for the next number

    // Leaving the box without Enter must count as confirming the number; here the focus moves to
    // the zoom list.
    typePage("2");
    form.AdrockComboBox1->setFocus();
    settle();
    EXPECT_EQ(viewer->absolutePageNo(), 2);

    form.NumEdit1->setFocus();
    // A number past the end is brought down to the last page, so 99 becomes 4.
    typePage("99");
    key(Qt::Key_Enter);
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    EXPECT_EQ(form.NumEdit1->text(), "4");

    // Zero is not raised to 1 in the same way: the viewer stays on page 4 and the box goes back to
    // that number.
    typePage("0");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 4);
    EXPECT_EQ(form.NumEdit1->text(), "4");   // no such page: the current one is shown again

    typePage("2");
    QTest::keyClicks(form.NumEdit1, "a,");   // a letter, a decimal separator: refused
    EXPECT_EQ(form.NumEdit1->text(), "2");
}

TEST_F(Preview, thePagingButtonsFollowEachOther)
{
    // Each step starts where the one before ended, so their order matters. From page 4 "next"
    // stays on 4, and from page 1 "previous" stays on 1.
    const struct { const char *button; int page; } steps[] = {
        {"B_Ultima", 4}, {"B_Proxima", 4}, {"B_Anterior", 3}, {"B_Primeira", 1}, {"B_Anterior", 1}, {"B_Proxima", 2},
    };
    for (const auto &s : steps) {
        form.findChild<QToolButton *>(s.button)->click();
        EXPECT_EQ(viewer->absolutePageNo(), s.page) << s.button;
        EXPECT_EQ(form.NumEdit1->Value(), s.page) << s.button;
    }
}

TEST_F(Preview, printingGoesThroughThePrinterSetUpToAPdfPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("visualizacao.pdf");
    bool accept = false;
    int asked = 0;
    // Takes the place of the printer dialog: it receives the printer and the number of pages, and
    // its result says whether the user accepted. The file name is set even on refusal, so a
    // missing file shows that nothing was printed.
    report::setPrinterSetupRunner([&](QPrinter &printer, int pages, QWidget *) {
        ++asked;
        EXPECT_EQ(pages, 4);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return accept;
    });
    form.B_Imprime->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(path));   // cancelled: nothing printed

    accept = true;
    QTest::keyClick(form.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(asked, 2);
    const PdfProbe pdf(path);
    ASSERT_EQ(pdf.pageCount(), 4);
    EXPECT_EQ(pdfInfo(path, "Title"), "Razão de Fornecedores");
    // With 59 lines a page, the pages begin at 1, 60, 119 and 178. The blank after each number
    // keeps "Linha 1 " from matching "Linha 178".
    const QString firsts[] = {"Linha 1 ", "Linha 60 ", "Linha 119 ", "Linha 178 "};
    for (int page = 1; page <= 4; ++page) {
        // The added blank lets a search text that ends in one match at the very end of the page
        // too.
        const QString text = pdf.pageWords(page).join(' ') + ' ';
        EXPECT_TRUE(text.startsWith(firsts[page - 1])) << page << ": " << text.left(40).toStdString();
        EXPECT_TRUE(text.contains(QString("Página %1 ").arg(page))) << page;
    }
    EXPECT_EQ(source.generated, 1);   // the prepared pages were printed, not regenerated
}

TEST_F(Preview, aPrintThatCannotStartIsReportedAndTheWindowStays)
{
    QStringList errors;
    // The click itself throws nothing: the failure arrives at the application's exception handler,
    // where it can be counted.
    vcl::setApplicationExceptionHandler(
        [&](QObject *, const std::exception &e) { errors << vcl::errorMessage(e); });
    report::setPrinterSetupRunner([&](QPrinter &printer, int, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the printer cannot open its output file and printing fails
        // at the start.
        printer.setOutputFileName("/nao/existe/pasta/relatorio.pdf");
        return true;
    });
    form.B_Imprime->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "Não foi possível iniciar a impressão.");
    EXPECT_TRUE(form.isVisible());
}

TEST(PreviewExecute, generatesTheReportOnceShowsItMaximisedAndClosesOnSair)
{
    FourPageReport source;
    TF_Preview form;
    struct Seen {
        // The two Executed flags start as the opposite of what is expected, so a callback that
        // never ran makes the test fail.
        bool maximised = false, executedAtShow = true, executedAfterFocus = false;
        QString zoom, status, box;
        int generatedAtShow = 0;
    } seen;
    form.AdrockComboBox1->setCurrentIndex(4);   // any earlier choice is forgotten on show
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        seen.maximised = form.windowState() & Qt::WindowMaximized;
        seen.executedAtShow = form.Executed;
        seen.generatedAtShow = source.generated;
        seen.zoom = form.AdrockComboBox1->currentText();
        seen.status = form.L_Status->text();
        QApplication::setActiveWindow(&form);
        // The page changes before the box is first focused, so the box must show 4 and not a first
        // page left from opening.
        form.findChild<QToolButton *>("B_Ultima")->click();
        form.NumEdit1->setFocus();
        settle();
        seen.executedAfterFocus = form.Executed;
        seen.box = form.NumEdit1->text();
        form.AdrockComboBox1->setFocus();
        form.NumEdit1->setFocus();   // the box's second focus generates nothing
        settle();
        form.B_Sair->click();
    });
    // Returns once the callback has clicked B_Sair. The pages are already made when the window
    // appears, whereas Executed becomes true with the first focus of the page box.
    form.Execute(source.report);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(seen.maximised);
    EXPECT_FALSE(seen.executedAtShow);
    EXPECT_EQ(seen.generatedAtShow, 1);
    EXPECT_EQ(seen.zoom, "Largura da Página");
    EXPECT_EQ(seen.status, "Página 1 de 4");
    EXPECT_TRUE(seen.executedAfterFocus);
    EXPECT_EQ(seen.box, "4");
    EXPECT_EQ(source.generated, 1);
}

TEST(PreviewExecute, escClosesTheWindow)
{
    FourPageReport source;
    TF_Preview form;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        QApplication::setActiveWindow(&form);
        form.NumEdit1->setFocus();
        settle();
        // Execute returns only when the window closes, so if Esc did nothing the test would hang
        // rather than fail.
        QTest::keyClick(form.NumEdit1, Qt::Key_Escape);
    });
    form.Execute(source.report);
    EXPECT_FALSE(form.isVisible());
}

TEST(PreviewExecute, aReportThatFailsToGenerateShowsNoWindow)
{
    FourPageReport source;
    source.report.beforePrint = [](report::Report &, bool &) { throw vcl::Exception("Falha ao gerar"); };
    TF_Preview form;
    bool shown = false;
    // Fires only inside a modal loop; dropped with the window otherwise.
    QTimer::singleShot(0, &form, [&] {
        shown = true;
        form.close();
    });
    EXPECT_THROW(form.Execute(source.report), vcl::Exception);
    EXPECT_FALSE(shown);
}

} // namespace
