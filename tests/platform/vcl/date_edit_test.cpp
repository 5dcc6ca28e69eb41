// The unbound date box: blank until a date is typed, blank again after Delete over its
// whole text or when the screen empties it.

#include "platform/vcl/controls.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(DateEdit, BlankUntilADateIsTypedAndBlankAgainWhenEmptied)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *data = new vcl::TDateEdit("DateEdit1", &window);
    layout->addWidget(data);
    ASSERT_TRUE(bringToFront(&window));
    EXPECT_TRUE(data->isEmpty());
    EXPECT_EQ(data->text().trimmed(), "");

    data->setFocus();
    QTest::keyClicks(data, "05032024");
    settle();
    EXPECT_FALSE(data->isEmpty());
    EXPECT_EQ(data->date(), QDate(2024, 3, 5)) << data->text().toStdString();

    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    EXPECT_TRUE(data->isEmpty());
    data->setDate(QDate(2024, 3, 6));
    EXPECT_FALSE(data->isEmpty());
    data->setEmpty();
    EXPECT_TRUE(data->isEmpty());
    EXPECT_EQ(data->text().trimmed(), "");
}

} // namespace
