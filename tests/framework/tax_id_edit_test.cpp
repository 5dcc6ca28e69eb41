/*
 * Drives the CPF and CNPJ checks with key presses in a real window. setFocusControl ties a check
 * to the first edit, Tab tries to leave it, and the edit that then has the focus tells whether the
 * text was accepted. settle() comes before each look at the focus.
 */
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "src/framework/tax_id_edit.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

TEST(TaxIdEdit, AWrongCpfKeepsTheFocusAGoodOneLeavesAndRunsTheBoxExitRule)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *cpf = new vcl::TEdit("DBEdit_CPF", &window);
    auto *next = new vcl::TEdit("Edit2", &window);
    int ownExits = 0, errors = 0;
    vcl::events(cpf).OnExit = [&](QObject *) { ++ownExits; };
    CheckCPFEdit check;
    check.OnError = [&](QObject *) { ++errors; };
    check.setFocusControl(cpf);
    ASSERT_TRUE(bringToFront(&window));
    cpf->setFocus();
    settle();

    // The check digits of 123.456.789 are 09, so 00 is wrong. The edit's own OnExit must not run
    // while the check holds the focus.
    QTest::keyClicks(cpf, "123.456.789-00");
    QTest::keyClick(cpf, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(cpf->hasFocus());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ownExits, 0);

    cpf->setText("529.982.247-25");
    QTest::keyClick(cpf, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(ownExits, 1);
}

TEST(TaxIdEdit, CnpjCheckAcceptsAGoodNumberAndTheEmptyBox)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *cnpj = new vcl::TEdit("DBEdit_CNPJ", &window);
    auto *next = new vcl::TEdit("Edit2", &window);
    CheckCGCEdit check;
    check.setFocusControl(cnpj);
    ASSERT_TRUE(bringToFront(&window));
    for (const char *text : {"11.222.333/0001-81", ""}) {
        cnpj->setFocus();
        settle();
        cnpj->setText(text);
        QTest::keyClick(cnpj, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(next->hasFocus()) << text;
    }
    cnpj->setFocus();
    settle();
    // Only the last check digit differs from the accepted 81.
    cnpj->setText("11.222.333/0001-82");
    QTest::keyClick(cnpj, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(cnpj->hasFocus());
}
