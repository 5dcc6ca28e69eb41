#pragma once
// The host's main window: a "Financeiro" menu with the module's entries that the
// loaded library exports.

#include <QMainWindow>

namespace host {

class HostSession;

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(HostSession &session, QWidget *parent = nullptr);

private:
    void runEntry(const struct HostEntry &entry);

    HostSession &m_session;
};

} // namespace host
