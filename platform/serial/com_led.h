#pragma once
// The connection lamp beside a scanner's edit: lit (green) while its port is connected,
// dark otherwise, with a signal each time it changes.

#include <QPointer>
#include <QWidget>

namespace serial {

class TComPort;

class TComLed : public QWidget {
    Q_OBJECT
public:
    explicit TComLed(QWidget *parent = nullptr);

    TComPort *comPort() const { return m_port; }
    // Follows that port's connection from now on (none: nullptr, the lamp goes dark).
    void setComPort(TComPort *port);
    bool isLit() const { return m_lit; }

    QSize sizeHint() const override { return {13, 13}; }

signals:
    void stateChanged(bool lit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setLit(bool lit);

    QPointer<TComPort> m_port;
    QMetaObject::Connection m_connection;
    bool m_lit = false;
};

} // namespace serial
