// The serial port against a pseudo-terminal pair: what the device is given, what it
// sends, and what happens when it goes away.

#include "platform/serial/com_data_packet.h"
#include "platform/serial/com_led.h"
#include "platform/serial/com_port.h"
#include "tests/support/pty_pair.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace com_port_test {

namespace {

using namespace serial;
using quira::test::PtyPair;

// termios states speeds as B constants, which need not equal the baud number. A speed added to the
// cases below needs its line here too, or the comparison is made against 0.
speed_t speedConstant(int baud)
{
    switch (baud) {
    case 2400: return B2400;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    }
    return 0;
}

// A new port holds its settings without opening anything; Open is a separate step.
TEST(ComPort, StartsWithTheScreensDesignSettings)
{
    TComPort port;
    const PortSettings &s = port.settings();
    EXPECT_EQ(s.port, "COM2");
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, StopBits::One);
    EXPECT_EQ(s.parity, Parity::None);
    EXPECT_EQ(s.flowControl, FlowControl::Hardware);
    EXPECT_FALSE(port.Connected());
}

struct LineCase {
    int baud;
    StopBits stopBits;
    FlowControl flow;
};

class ComPortLine : public ::testing::TestWithParam<LineCase> {};

// Settings given before Open must reach the line: the flags are read back through the
// pseudo-terminal pair, not from the port's own copy. Each flag is compared with a condition on
// the parameter, so a flag left set when it should be clear fails as well.
TEST_P(ComPortLine, TheDeviceGetsSpeedStopBitsAndFlow)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    TComPort port;
    PortSettings s;
    s.port = pty.slaveName();
    s.baudRate = GetParam().baud;
    s.stopBits = GetParam().stopBits;
    s.flowControl = GetParam().flow;
    s.dataBits = 7;
    s.parity = Parity::Even;
    port.setSettings(s);
    port.Open();
    ASSERT_TRUE(port.Connected());
    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), speedConstant(GetParam().baud));
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, GetParam().stopBits == StopBits::Two);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, GetParam().flow == FlowControl::Hardware);
    EXPECT_EQ((t.c_iflag & IXON) != 0, GetParam().flow == FlowControl::Software);
    // A pseudo-terminal always runs 8 bits without parity: these stay as asked.
    EXPECT_EQ(port.dataBits(), 7);
    EXPECT_EQ(port.parity(), Parity::Even);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComPortLine,
                         ::testing::Values(LineCase{2400, StopBits::One, FlowControl::None},
                                           LineCase{9600, StopBits::Two, FlowControl::Hardware},
                                           LineCase{19200, StopBits::One, FlowControl::Software},
                                           LineCase{38400, StopBits::Two, FlowControl::None}));

// The port is opened at its initial 9600 baud and one stop bit, so the values read back can only
// come from the setters called after Open.
TEST(ComPort, ASettingChangedOnAnOpenPortReachesTheDeviceAtOnce)
{
    PtyPair pty;
    TComPort port;
    port.setPort(pty.slaveName());
    port.Open();
    port.setBaudRate(19200);
    port.setStopBits(StopBits::Two);
    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
}

// The setter accepts the value and Open refuses it: setStopBits stands outside the try block,
// where an exception would fail the test.
TEST(ComPort, OneAndAHalfStopBitsCannotBeOpened)
{
    PtyPair pty;
    TComPort port;
    QSignalSpy changes(&port, &TComPort::connectionChanged);
    port.setPort(pty.slaveName());
    port.setStopBits(StopBits::OneAndHalf);
    try {
        port.Open();
        FAIL() << "opened with 1.5 stop bits";
    } catch (const EComPort &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A porta %1 não aceita 1,5 bit de parada.").arg(pty.slaveName()));
    }
    EXPECT_FALSE(port.Connected());
    // A failed opening announces nothing, so listeners do not see a port go up and down.
    EXPECT_EQ(changes.count(), 0);
}

TEST(ComPort, AMissingDeviceIsAnOpeningErrorNamingThePort)
{
    TComPort port;
    port.setPort(QStringLiteral("/dev/quira-nenhuma-porta"));
    try {
        port.Open();
        FAIL() << "opened a port that does not exist";
    } catch (const EComPort &e) {
        // Only the beginning is compared, since the reason after the colon can vary with the
        // system.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível abrir a porta /dev/quira-nenhuma-porta: ")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(port.Connected());
}

// The signal tells of changes, not of calls: a second Open or Close in a row is silent, so five
// calls give three signals, true, false, true. The loss of the device then adds a fourth, false,
// with no call to Close.
TEST(ComPort, OpeningClosingAndTheDeviceGoingAwayAreEachOneChange)
{
    PtyPair pty;
    TComPort port;
    QSignalSpy changes(&port, &TComPort::connectionChanged);
    port.setPort(pty.slaveName());
    port.Open();
    port.Open();
    port.Close();
    port.Close();
    port.Open();
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes[0][0].toBool(), true);
    EXPECT_EQ(changes[1][0].toBool(), false);
    pty.closeMaster();
    // The wait runs the event loop, through which the port learns that the other end has closed;
    // it gives up after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.Connected(); }, 5000));
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes[3][0].toBool(), false);
}

// The lamp follows the port it is bound to. Binding it to a closed port changes nothing and emits
// nothing, so the two signals counted below are the lighting and the going out.
TEST(ComLed, IsLitWhileItsPortIsConnected)
{
    PtyPair pty;
    TComPort port;
    port.setPort(pty.slaveName());
    TComLed led;
    QSignalSpy changes(&led, &TComLed::stateChanged);
    led.setComPort(&port);
    EXPECT_FALSE(led.isLit());
    port.Open();
    EXPECT_TRUE(led.isLit());
    pty.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !led.isLit(); }, 5000));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].toBool(), false);

    // A port opened before the binding sends no further signal, so the lamp must take its state
    // from the port when bound.
    PtyPair other;
    TComPort open;
    open.setPort(other.slaveName());
    open.Open();
    led.setComPort(&open);
    EXPECT_TRUE(led.isLit()) << "a lamp bound to an open port lights at once";
    led.setComPort(nullptr);
    EXPECT_FALSE(led.isLit());
}

// One packet arrives in three pieces, and the pieces are joined until the stop string comes. The
// stop string is cut off, but the spaces at both ends belong to the packet and stay.
TEST(ComDataPacket, PacketsCutFromBytesAsThePortReadsThem)
{
    PtyPair pty;
    TComPort port;
    port.setPort(pty.slaveName());
    TComDataPacket packets;
    packets.setComPort(&port);
    packets.setStopString(QStringLiteral("\r\n"));
    QSignalSpy received(&packets, &TComDataPacket::packet);
    port.Open();
    pty.send(" 34196166700000");
    // The pauses let the event loop run between the pieces, so that the port can read them
    // separately.
    QTest::qWait(50);
    pty.send("123451101234567880057");
    QTest::qWait(50);
    pty.send("123457000 \r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 5000));
    EXPECT_EQ(received[0][0].toString(), " 34196166700000123451101234567880057123457000 ");
}

struct FramingCase {
    const char *name;
    QString start, stop;
    // Each element is handed over in one handleData call, so the list decides where the data is
    // cut.
    std::vector<QByteArray> reads;
    QStringList packets;
};

class ComDataPacketFraming : public ::testing::TestWithParam<FramingCase> {};

// No port is involved: the bytes go straight to handleData, which makes the cuts between reads
// exact.
TEST_P(ComDataPacketFraming, OnePacketPerStopString)
{
    TComDataPacket packets;
    packets.setStartString(GetParam().start);
    packets.setStopString(GetParam().stop);
    QStringList got;
    QObject::connect(&packets, &TComDataPacket::packet, [&](const QString &t) { got << t; });
    for (const QByteArray &bytes : GetParam().reads)
        packets.handleData(bytes);
    EXPECT_EQ(got, GetParam().packets);
}

// In TerminatorSplit the CR of the first read must be kept to match the LF of the second, and the
// 2 left over yields no packet. In BeforeStartDropped "lixo" and "xx" are discarded, and the
// second packet starts in one read and ends in the next. With neither string set, every read is a
// packet.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComDataPacketFraming,
    ::testing::Values(FramingCase{"TwoInOneRead", {}, "\r\n", {"111\r\n222\r\n"}, {"111", "222"}},
                      FramingCase{"NoTerminatorNoPacket", {}, "\r\n", {"111", "222\r"}, {}},
                      FramingCase{"TerminatorSplit", {}, "\r\n", {"111\r", "\n2"}, {"111"}},
                      FramingCase{"EmptyPacket", {}, "\r\n", {"\r\n"}, {""}},
                      FramingCase{"BeforeStartDropped", "\x02", "\r\n", {"lixo\x02" "123\r\nxx\x02", "9\r\n"}, {"123", "9"}},
                      FramingCase{"NoStopEachRead", {}, {}, {"12", "34"}, {"12", "34"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

} // namespace com_port_test
