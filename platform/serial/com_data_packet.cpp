/*
 * Gathers received bytes in one buffer and cuts packets out of it as soon as a stop string is
 * found. Changing the port or either string empties the buffer, so bytes gathered under the old
 * framing are not read under the new.
 */
#include "platform/serial/com_data_packet.h"

#include "platform/serial/com_port.h"

namespace serial {

TComDataPacket::TComDataPacket(QObject *parent) : QObject(parent) {}

void TComDataPacket::setComPort(TComPort *port)
{
    disconnect(m_connection);
    m_port = port;
    m_buffer.clear();
    if (port)
        m_connection = connect(port, &TComPort::dataReceived, this, &TComDataPacket::handleData);
}

void TComDataPacket::setStartString(const QString &start)
{
    m_start = start;
    m_buffer.clear();
}

void TComDataPacket::setStopString(const QString &stop)
{
    m_stop = stop;
    m_buffer.clear();
}

void TComDataPacket::resetBuffer() { m_buffer.clear(); }

void TComDataPacket::handleData(const QByteArray &bytes)
{
    if (m_stop.isEmpty()) {
        if (!bytes.isEmpty())
            emit packet(QString::fromLatin1(bytes));
        return;
    }
    m_buffer.append(bytes);
    const QByteArray start = m_start.toLatin1();
    const QByteArray stop = m_stop.toLatin1();
    // One read may complete several packets: with start "A" and stop "#", "xA12#A3" emits "12" and
    // leaves "A3" for the next read.
    for (;;) {
        qsizetype from = 0;
        if (!start.isEmpty()) {
            const qsizetype at = m_buffer.indexOf(start);
            if (at < 0) {
                // Keep only what could still be the beginning of a start string.
                m_buffer = m_buffer.right(start.size() - 1);
                return;
            }
            m_buffer.remove(0, at);
            from = start.size();
        }
        // Searching from past the start string keeps an identical stop string from matching the
        // start itself.
        const qsizetype end = m_buffer.indexOf(stop, from);
        if (end < 0)
            return;
        const QByteArray text = m_buffer.mid(from, end - from);
        m_buffer.remove(0, end + stop.size());
        emit packet(QString::fromLatin1(text));
    }
}

} // namespace serial
