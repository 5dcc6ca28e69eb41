// The port's settings dialog: it shows the port's settings, hands back what the user
// chose, and the port takes the choice only when it is confirmed.

#include "platform/serial/com_port.h"
#include "platform/serial/com_setup_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace com_setup_dialog_test {

namespace {

using namespace serial;

// The entry is picked by its visible text. A text the list lacks is recorded as a failure and
// leaves this helper only: the box keeps its earlier choice and the calling test goes on.
void choose(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
}

TEST(ComSetupDialog, ShowsTheSettingsAndGivesBackTheChoice)
{
    PortSettings s;
    s.port = QStringLiteral("/dev/ttyUSB0");
    s.baudRate = 4800;
    s.parity = Parity::Mark;
    ComSetupDialog dialog(s);
    EXPECT_EQ(dialog.portBox()->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(dialog.speedBox()->currentText(), "4800");
    EXPECT_EQ(dialog.parityBox()->currentText(), "Marca");
    // Flow control was not set above, so this is the default a fresh PortSettings carries.
    EXPECT_EQ(dialog.flowBox()->currentText(), "Hardware");
    EXPECT_EQ(dialog.stopBitsBox()->findText("1,5"), -1) << "Linux ports have no 1.5 stop bits";

    // The port's name is typed rather than picked. The field is emptied first, or the keys would
    // be added to the name already shown.
    dialog.portBox()->lineEdit()->clear();
    QTest::keyClicks(dialog.portBox()->lineEdit(), "/dev/ttyS3");
    choose(dialog.speedBox(), "38400");
    choose(dialog.dataBitsBox(), "7");
    choose(dialog.stopBitsBox(), "2");
    choose(dialog.parityBox(), "Ímpar");
    choose(dialog.flowBox(), "Nenhum");
    // The choice is read straight from the widgets; the dialog was never run or confirmed here.
    const PortSettings chosen = dialog.settings();
    EXPECT_EQ(chosen.port, "/dev/ttyS3");
    EXPECT_EQ(chosen.baudRate, 38400);
    EXPECT_EQ(chosen.dataBits, 7);
    EXPECT_EQ(chosen.stopBits, StopBits::Two);
    EXPECT_EQ(chosen.parity, Parity::Odd);
    EXPECT_EQ(chosen.flowControl, FlowControl::None);
}

TEST(ComSetupDialog, SpeedTheListLacksStillShows)
{
    PortSettings s;
    s.baudRate = 250000;
    ComSetupDialog dialog(s);
    EXPECT_EQ(dialog.speedBox()->currentText(), "250000");
    EXPECT_EQ(dialog.settings().baudRate, 250000);
}

// The dialog answered by a click, as the user would, once it is up.
void answerDialog(const char *button, const std::function<void(ComSetupDialog &)> &change)
{
    // The zero timer fires once an event loop turns, which is the dialog's own loop inside
    // ShowSetupDialog, so this must be queued before that call. The lambda captures by copy
    // because answerDialog has returned by then.
    QTimer::singleShot(0, [=] {
        auto *dialog = dynamic_cast<ComSetupDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        change(*dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

TEST(ComSetupDialog, ThePortTakesAConfirmedChoiceOnly)
{
    TComPort port;
    answerDialog("B_Cancela", [](ComSetupDialog &d) { choose(d.speedBox(), "2400"); });
    EXPECT_FALSE(port.ShowSetupDialog());
    // 9600 is the speed of a new port, so the 2400 picked before cancelling was dropped.
    EXPECT_EQ(port.baudRate(), 9600);

    answerDialog("B_OK", [](ComSetupDialog &d) { choose(d.speedBox(), "2400"); });
    EXPECT_TRUE(port.ShowSetupDialog());
    EXPECT_EQ(port.baudRate(), 2400);
    // Confirming a new speed leaves the port's name as it was.
    EXPECT_EQ(port.port(), "COM2");
}

} // namespace

} // namespace com_setup_dialog_test
