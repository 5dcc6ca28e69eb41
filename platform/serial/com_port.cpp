/*
 * Wraps a QSerialPort behind a stored set of settings and turns its refusals into EComPort. The
 * line setters store first and reach the device only while it is open; Open checks the settings,
 * hands them to the closed port and then opens it. Bytes and device errors arrive as QSerialPort
 * signals: bytes are passed on, and errors that mean a lost device go through the same Close a
 * caller uses, so listeners hear of both.
 */
#include "platform/serial/com_port.h"

#include "platform/serial/com_setup_dialog.h"

#include <QSerialPort>

namespace serial {

namespace {

// The static inside the function is built on first use, so a runner can be set even during static
// initialisation. The one runner serves all ports.
TComPort::SetupRunner &setupRunner()
{
    static TComPort::SetupRunner runner;
    return runner;
}

// OneAndHalf would turn into one stop bit here, so checkSupported has to reject it first, as
// applyLine makes sure.
QSerialPort::StopBits qtStopBits(StopBits stopBits)
{
    return stopBits == StopBits::Two ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

QSerialPort::Parity qtParity(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl qtFlow(FlowControl flow)
{
    switch (flow) {
    case FlowControl::Hardware: return QSerialPort::HardwareControl;
    case FlowControl::Software: return QSerialPort::SoftwareControl;
    case FlowControl::None: break;
    }
    return QSerialPort::NoFlowControl;
}

// What no device of this system can take, whatever it is: told before it is tried.
void checkSupported(const PortSettings &s)
{
    if (s.stopBits == StopBits::OneAndHalf)
        throw EComPort(QStringLiteral("A porta %1 não aceita 1,5 bit de parada.").arg(s.port));
    // QSerialPort names only 5 to 8 data bits, so this check is what makes the cast in applyLine
    // valid.
    if (s.dataBits < 5 || s.dataBits > 8)
        throw EComPort(QStringLiteral("A porta %1 não aceita %2 bits de dados.").arg(s.port).arg(s.dataBits));
    if (s.baudRate <= 0)
        throw EComPort(QStringLiteral("A porta %1 não aceita a velocidade %2.").arg(s.port).arg(s.baudRate));
}

} // namespace

TComPort::TComPort(QObject *parent) : QObject(parent), m_port(new QSerialPort(this))
{
    // Takes all that is waiting, because readyRead is not repeated for bytes already announced.
    connect(m_port, &QSerialPort::readyRead, this, [this] { emit dataReceived(m_port->readAll()); });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { onError(e); });
}

TComPort::~TComPort()
{
    // Closes the device directly rather than through Close, so destruction sends no
    // connectionChanged.
    if (m_port->isOpen())
        m_port->close();
}

void TComPort::setSettings(const PortSettings &settings)
{
    m_settings = settings;
    if (Connected())
        applyLine();
}

void TComPort::setPort(const QString &port) { m_settings.port = port; }

void TComPort::setBaudRate(int baudRate)
{
    m_settings.baudRate = baudRate;
    if (Connected())
        applyLine();
}

void TComPort::setDataBits(int dataBits)
{
    m_settings.dataBits = dataBits;
    if (Connected())
        applyLine();
}

void TComPort::setStopBits(StopBits stopBits)
{
    m_settings.stopBits = stopBits;
    if (Connected())
        applyLine();
}

void TComPort::setParity(Parity parity)
{
    m_settings.parity = parity;
    if (Connected())
        applyLine();
}

void TComPort::setFlowControl(FlowControl flowControl)
{
    m_settings.flowControl = flowControl;
    if (Connected())
        applyLine();
}

void TComPort::applyLine()
{
    checkSupported(m_settings);
    // The chain stops at the first refusal, so errorString speaks of that setting. On an open
    // device the settings accepted before it stay in force.
    const bool ok = m_port->setBaudRate(m_settings.baudRate)
                    && m_port->setDataBits(QSerialPort::DataBits(m_settings.dataBits))
                    && m_port->setParity(qtParity(m_settings.parity))
                    && m_port->setStopBits(qtStopBits(m_settings.stopBits))
                    && m_port->setFlowControl(qtFlow(m_settings.flowControl));
    if (!ok)
        throw EComPort(QStringLiteral("A porta %1 recusou a configuração: %2").arg(m_settings.port, m_port->errorString()));
}

void TComPort::Open()
{
    if (Connected())
        return;
    checkSupported(m_settings);
    m_port->setPortName(m_settings.port);
    // Before opening the settings are only stored; the device gets them all on open.
    applyLine();
    if (!m_port->open(QIODevice::ReadWrite))
        throw EComPort(QStringLiteral("Não foi possível abrir a porta %1: %2").arg(m_settings.port, m_port->errorString()));
    // The scanner screens were designed with DTR held low. Ports without modem lines
    // (pseudo-terminals, some USB adapters) refuse it, which harms nothing.
    if (!m_port->setDataTerminalReady(false))
        m_port->clearError();
    // Sent last, when isOpen is already true, so a listener that asks Connected() gets the new
    // state.
    emit connectionChanged(true);
}

void TComPort::Close()
{
    // Closing twice, as when an error follows a caller's Close, sends no second signal.
    if (!m_port->isOpen())
        return;
    m_port->close();
    emit connectionChanged(false);
}

bool TComPort::Connected() const { return m_port->isOpen(); }

// The parameter is an int because the header only forward-declares QSerialPort and so cannot name
// its error enum. Other errors, such as a failed open, are left to the check at the call that
// caused them.
void TComPort::onError(int error)
{
    // The device is gone (or answers no more): a port that stays "open" on it would
    // leave the lamps lit and the scans lost without anybody knowing.
    if (error == QSerialPort::ReadError || error == QSerialPort::WriteError || error == QSerialPort::ResourceError)
        Close();
}

bool TComPort::ShowSetupDialog(QWidget *parent)
{
    // The dialog works on a copy, so cancelling leaves the settings as they were.
    PortSettings chosen = m_settings;
    const bool accepted = setupRunner() ? setupRunner()(chosen, parent) : ComSetupDialog::run(chosen, parent);
    // On an open port this applies the line settings at once, so EComPort can come out of here
    // after a confirmed dialog. A new port name waits for the next Open.
    if (accepted)
        setSettings(chosen);
    return accepted;
}

void TComPort::setSetupRunner(SetupRunner runner) { setupRunner() = std::move(runner); }

QString parityName(Parity parity)
{
    // None leaves by the break and shares the last return with values outside the enum.
    switch (parity) {
    case Parity::Odd: return QStringLiteral("Ímpar");
    case Parity::Even: return QStringLiteral("Par");
    case Parity::Mark: return QStringLiteral("Marca");
    case Parity::Space: return QStringLiteral("Espaço");
    case Parity::None: break;
    }
    return QStringLiteral("Nenhum");
}

QString flowControlName(FlowControl flow)
{
    switch (flow) {
    case FlowControl::Hardware: return QStringLiteral("Hardware");
    case FlowControl::Software: return QStringLiteral("Software");
    case FlowControl::None: break;
    }
    return QStringLiteral("Nenhum");
}

QString stopBitsName(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::OneAndHalf: return QStringLiteral("1,5");
    case StopBits::Two: return QStringLiteral("2");
    case StopBits::One: break;
    }
    return QStringLiteral("1");
}

} // namespace serial
