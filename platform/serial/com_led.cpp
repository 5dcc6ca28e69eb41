/*
 * Mirrors a port's connection in one flag and paints it as a circle. A change of port drops the
 * old subscription, makes the new one and then takes the port's present state, since the signal
 * tells only of later changes.
 */
#include "platform/serial/com_led.h"

#include "platform/serial/com_port.h"

#include <QPainter>

namespace serial {

TComLed::TComLed(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TComLed::setComPort(TComPort *port)
{
    disconnect(m_connection);
    m_port = port;
    if (port)
        m_connection = connect(port, &TComPort::connectionChanged, this, &TComLed::setLit);
    setLit(port && port->Connected());
}

void TComLed::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
    emit stateChanged(lit);
}

void TComLed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 64, 0));
    painter.setBrush(m_lit ? QColor(0, 220, 0) : QColor(0, 80, 0));
    // Leaves a margin: at 13 by 13 the side is 11, starting at 1.
    const int side = std::min(width(), height()) - 2;
    painter.drawEllipse(QRect((width() - side) / 2, (height() - side) / 2, side, side));
}

} // namespace serial
