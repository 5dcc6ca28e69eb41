#pragma once
// Splits what a port receives into packets: text between a start string and a stop
// string, one packet signal per stop string, however the bytes were cut over the reads.
// With no start string a packet is everything before the stop string; bytes before a
// start string are dropped. Without a stop string nothing ends a packet, so each read is
// handed on as it came. The strings and the packets are Latin-1 text, as a scanner
// sends it.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

namespace serial {

class TComPort;

class TComDataPacket : public QObject {
    Q_OBJECT
public:
    explicit TComDataPacket(QObject *parent = nullptr);

    TComPort *comPort() const { return m_port; }
    // Follows that port's data (none: nullptr); what was buffered is dropped.
    void setComPort(TComPort *port);

    QString startString() const { return m_start; }
    void setStartString(const QString &start);
    QString stopString() const { return m_stop; }
    void setStopString(const QString &stop);

    // Drops the bytes of an incomplete packet.
    void resetBuffer();
    // Takes bytes as a port delivers them (the port binding calls it).
    void handleData(const QByteArray &bytes);

signals:
    // One complete packet, without its start and stop strings.
    void packet(const QString &text);

private:
    QPointer<TComPort> m_port;
    QMetaObject::Connection m_connection;
    QString m_start;
    QString m_stop;
    QByteArray m_buffer;
};

} // namespace serial
