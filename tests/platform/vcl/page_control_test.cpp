#include "platform/vcl/control_events.h"
#include "platform/vcl/page_control.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct TresPaginas {
    TresPaginas()
        : pc("PageControl1"), a("TabA", "A", &pc), b("TabB", "B", &pc), c("TabC", "C", &pc)
    {
        pc.resize(300, 200);
    }
    QWidget *mostrada() const { return pc.findChild<QStackedWidget *>()->currentWidget(); }
    TPageControl pc;
    TTabSheet a, b, c;
};

} // namespace

TEST(PageControl, HidingTheDisplayedTabMovesOnAndWithNoTabLeftNothingIsDisplayed)
{
    TresPaginas t;
    EXPECT_EQ(t.pc.ActivePage(), &t.a);
    t.pc.setActivePage(&t.b);
    t.b.setTabVisible(false);
    EXPECT_EQ(t.pc.ActivePage(), &t.c);  // the next page with a tab
    t.c.setTabVisible(false);
    EXPECT_EQ(t.pc.ActivePage(), &t.a);  // none after it: the one before
    t.a.setTabVisible(false);
    EXPECT_EQ(t.pc.ActivePage(), nullptr);
    EXPECT_NE(t.mostrada(), &t.a);
    EXPECT_TRUE(t.pc.visibleTabs().empty());
    EXPECT_EQ(t.pc.ActivePageIndex(), -1);

    // One tab coming back on a control that displays nothing is displayed.
    t.c.setTabVisible(true);
    EXPECT_EQ(t.pc.ActivePage(), &t.c);
    EXPECT_EQ(t.mostrada(), &t.c);
    EXPECT_EQ(t.pc.visibleTabs(), std::vector<TTabSheet *>{&t.c});
    // A second one does not take the display.
    t.a.setTabVisible(true);
    EXPECT_EQ(t.pc.ActivePage(), &t.c);
}

TEST(PageControl, APageWithItsTabHiddenCanStillBeDisplayed)
{
    TresPaginas t;
    t.b.setTabVisible(false);
    t.pc.setActivePage(&t.b);
    EXPECT_EQ(t.pc.ActivePage(), &t.b);
    EXPECT_EQ(t.mostrada(), &t.b);
    EXPECT_FALSE(t.pc.tabBar()->isTabVisible(1));
    t.b.setCaption("Bê");
    EXPECT_EQ(t.pc.tabBar()->tabText(1), "Bê");
}

TEST(PageControl, WithEveryTabHiddenNoBarIsLeftUnderTheControlsAboveYetTabStillLandsOnIt)
{
    TresPaginas t;
    QLineEdit before;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(&before);
    layout->addWidget(&t.pc);
    for (TTabSheet *page : {&t.a, &t.b, &t.c})
        page->setTabVisible(false);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.pc.tabBar()->height(), 0);
    // The control before it is left by Tab, and its exit runs, as with a tab on view.
    before.setFocus();
    QTest::keyClick(&before, Qt::Key_Tab);
    EXPECT_FALSE(before.hasFocus());
    t.b.setTabVisible(true);
    QCoreApplication::processEvents();
    EXPECT_GT(t.pc.tabBar()->height(), 0);
    layout->removeWidget(&t.pc);
    layout->removeWidget(&before);
    t.pc.setParent(nullptr);
    before.setParent(nullptr);
}

TEST(PageControl, OnChangeTellsTheUsersPickOnShowEveryNewDisplay)
{
    TresPaginas t;
    int mudancas = 0;
    QStringList mostradas;
    events(&t.pc).OnChange = [&](QObject *) { ++mudancas; };
    for (TTabSheet *p : {&t.a, &t.b, &t.c})
        p->OnShow = [&mostradas, p](QObject *) { mostradas << p->objectName(); };
    ASSERT_TRUE(bringToFront(&t.pc));

    t.pc.setActivePage(&t.b);  // chosen by the program: no change event
    t.b.setTabVisible(false);  // the display moves: no change event either
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(mostradas, (QStringList{"TabB", "TabC"}));

    QTabBar *bar = t.pc.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(t.pc.ActivePage(), &t.a);
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(mostradas.last(), "TabA");
    // Clicking the tab already displayed changes nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(mudancas, 1);
}
