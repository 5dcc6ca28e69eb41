#pragma once
// A serial port by name with its line settings. Settings may be changed at any time; on
// an open port they take effect at once. Opening, and a setting the device refuses,
// raise EComPort with a Portuguese text. A device that goes away (unplugged, the other
// end of a pseudo-terminal closed) closes the port, so Connected() and the connection
// signal always tell the truth.
//
//   serial::TComPort port;
//   port.setPort("/dev/ttyUSB0");
//   port.setBaudRate(9600);
//   port.Open();

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>

class QSerialPort;
class QWidget;

namespace serial {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark, Space };
enum class FlowControl { None, Hardware, Software };

// What a port is opened with. The defaults are those the scanner screens were designed
// with: 9600 bits per second, 8 data bits, no parity, one stop bit, RTS/CTS handshake.
struct PortSettings {
    QString port = QStringLiteral("COM2");
    int baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::Hardware;
    bool operator==(const PortSettings &) const = default;
};

class EComPort : public std::runtime_error {
public:
    explicit EComPort(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class TComPort : public QObject {
    Q_OBJECT
public:
    explicit TComPort(QObject *parent = nullptr);
    ~TComPort() override;

    const PortSettings &settings() const { return m_settings; }
    // On an open port each setting takes effect at once and the first one the device
    // refuses raises EComPort (the settings keep what was asked).
    void setSettings(const PortSettings &settings);

    QString port() const { return m_settings.port; }
    // A new name takes effect at the next Open.
    void setPort(const QString &port);
    int baudRate() const { return m_settings.baudRate; }
    void setBaudRate(int baudRate);
    int dataBits() const { return m_settings.dataBits; }
    void setDataBits(int dataBits);
    StopBits stopBits() const { return m_settings.stopBits; }
    // Linux serial ports have no one and a half stop bits: opening with them fails.
    void setStopBits(StopBits stopBits);
    Parity parity() const { return m_settings.parity; }
    void setParity(Parity parity);
    FlowControl flowControl() const { return m_settings.flowControl; }
    void setFlowControl(FlowControl flowControl);

    // Opens the named device with every setting; on failure the port stays closed and
    // EComPort tells why. Opening an open port does nothing.
    void Open();
    void Close();
    bool Connected() const;

    // Shows the settings dialog; a confirmed choice becomes the port's settings. False
    // when the user cancelled.
    bool ShowSetupDialog(QWidget *parent = nullptr);

    // Replaces the dialog (tests answer it without a screen); an empty one restores it.
    using SetupRunner = std::function<bool(PortSettings &settings, QWidget *parent)>;
    static void setSetupRunner(SetupRunner runner);

signals:
    // After the port was opened (true) or closed (false), whoever closed it.
    void connectionChanged(bool connected);
    // Bytes read from the device, as they came.
    void dataReceived(const QByteArray &bytes);

private:
    // Hands the line settings to the device; the first it refuses raises.
    void applyLine();
    void onError(int error);

    PortSettings m_settings;
    QSerialPort *m_port;
};

// "Nenhum", "Ímpar"... as the dialog and the messages name them.
QString parityName(Parity parity);
QString flowControlName(FlowControl flow);
QString stopBitsName(StopBits stopBits);

} // namespace serial
