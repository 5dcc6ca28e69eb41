#pragma once
// The host's main window: the module's entries that the loaded library exports, in the
// ERP's menus ("Financeiro" always, with "Sair"; the others when they hold an entry).

#include "host/entry.h"

#include <QMainWindow>

namespace host {

class HostSession;

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(HostSession &session, QWidget *parent = nullptr);

private:
    void runEntry(const HostEntry &entry);
    QMenu *addGroupMenu(Menu group);

    HostSession &m_session;
};

} // namespace host
