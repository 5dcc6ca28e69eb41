/*
 * Checks the queries on a tree of controls, each against a small tree built in the test: the Tab
 * order, the search by exact class or by kind, and the direct children of a control.
 */
#include "platform/vcl/controls.h"
#include "platform/vcl/walk.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

TEST(ControlWalk, TabOrderSkipsHiddenDisabledAndNonFocusableControls)
{
    QWidget root;
    new QVBoxLayout(&root);
    auto *a = new TEdit("A", &root);
    auto *panel = new TPanel("P", &root);
    new QVBoxLayout(panel);
    auto *inner = new TEdit("Inner", panel);
    auto *hidden = new TEdit("Hidden", &root);
    auto *off = new TEdit("Off", &root);
    new TSpeedButton("B_Sair", "&Sair", {}, &root);
    auto *c = new TCheckBox("C", "x", &root);
    root.show();
    hidden->hide();
    off->setEnabled(false);
    EXPECT_EQ(tabOrder(&root), (std::vector<QWidget *>{a, inner, c}));
    // Qt disables the children of a disabled widget, so Inner drops out although nothing was set
    // on it.
    panel->setEnabled(false);
    EXPECT_EQ(tabOrder(&root), (std::vector<QWidget *>{a, c}));
}

TEST(ControlWalk, ExactClassLeavesDescendantsOutKindTakesThemIn)
{
    QWidget root;
    auto *edit = new TEdit("E", &root);
    auto *mask = new TMaskEdit("M", &root);
    new TMemo("Memo", &root);
    EXPECT_EQ(componentsOfExactClass<TEdit>(&root), std::vector<TEdit *>{edit});
    // No control here is a bare QLineEdit, so the exact search finds none, while the search by
    // kind finds E and M.
    EXPECT_EQ(componentsOfExactClass<QLineEdit>(&root).size(), 0u);
    EXPECT_EQ(componentsOfKind<QLineEdit>(&root).size(), 2u);
    EXPECT_TRUE(isA<QLineEdit>(mask));
    EXPECT_FALSE(isExactly<TEdit>(mask));
}

TEST(ControlWalk, LeafControlsHideTheirInnerParts)
{
    QWidget root;
    auto *date = new TDateEdit("D", &root);
    auto *panel = new TPanel("P", &root);
    auto *e = new TEdit("E", panel);
    EXPECT_TRUE(childControls(date).empty());
    EXPECT_EQ(childControls(panel), std::vector<QWidget *>{e});
}
