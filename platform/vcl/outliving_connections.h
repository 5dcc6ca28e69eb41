#pragma once
// A screen's connections to objects that outlive it (the application's focus changes,
// above all). Their handlers capture the screen, and Qt only cuts them when the
// QObject part of the screen goes, long after its own part is gone: the focus leaving
// its controls as they are deleted would run them on a half-destroyed screen. The
// screen drops them first thing in its destructor, so from then on they are inert.

#include <QMetaObject>
#include <QObject>
#include <vector>

namespace vcl {

class OutlivingConnections {
public:
    OutlivingConnections() = default;
    ~OutlivingConnections() { drop(); }
    OutlivingConnections(const OutlivingConnections &) = delete;
    OutlivingConnections &operator=(const OutlivingConnections &) = delete;

    void add(QMetaObject::Connection connection) { m_connections.push_back(std::move(connection)); }
    // Cuts them all; what was cut never runs again.
    void drop()
    {
        for (const QMetaObject::Connection &c : m_connections)
            QObject::disconnect(c);
        m_connections.clear();
    }

private:
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace vcl
