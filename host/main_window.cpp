#include "host/main_window.h"

#include "host/entry.h"
#include "host/host_session.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <algorithm>

namespace host {

MainWindow::MainWindow(HostSession &session, QWidget *parent)
    : QMainWindow(parent), m_session(session)
{
    setObjectName("F_Principal");
    setWindowTitle("QUIRA ERP");
    resize(900, 600);
    auto entries = entryRegistry();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HostEntry &a, const HostEntry &b) { return a.caption < b.caption; });
    const Menu order[] = {Menu::Financeiro, Menu::Pagamentos, Menu::Retornos, Menu::Impressao, Menu::Cobranca};
    int offered = 0;
    QMenu *finance = nullptr;
    for (Menu group : order) {
        QMenu *menu = nullptr;
        for (const HostEntry &entry : entries) {
            if (entry.menu != group || !m_session.library().entry(entry.exportName))
                continue;
            if (!menu)
                menu = addGroupMenu(group);
            QAction *action = menu->addAction(entry.caption);
            action->setObjectName(QString::fromLatin1(entry.exportName));
            connect(action, &QAction::triggered, this, [this, entry] { runEntry(entry); });
            ++offered;
        }
        if (group == Menu::Financeiro)
            finance = menu ? menu : addGroupMenu(group);
    }
    if (offered == 0)
        finance->addAction("(nenhuma entrada disponível nesta versão da biblioteca)")->setEnabled(false);
    finance->addSeparator();
    QAction *quit = finance->addAction("&Sair");
    quit->setObjectName("B_Sair");
    connect(quit, &QAction::triggered, this, &QWidget::close);

    auto *label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QString("Empresa %1 · idioma %2\n%3")
                       .arg(m_session.currentCompany())
                       .arg(m_session.languageName(), m_session.databasePath()));
    setCentralWidget(label);
    statusBar()->showMessage(m_session.library().path());
}

QMenu *MainWindow::addGroupMenu(Menu group)
{
    static const char *const names[] = {"M_Financeiro", "M_Pagamentos", "M_Retornos", "M_Impressao", "M_Cobranca"};
    QMenu *menu = menuBar()->addMenu(menuCaption(group));
    menu->setObjectName(QString::fromLatin1(names[int(group)]));
    return menu;
}

void MainWindow::runEntry(const HostEntry &entry)
{
    void *entryPoint = m_session.library().entry(entry.exportName);
    if (!entryPoint)
        return;
    try {
        entry.run(m_session, entryPoint);
    } catch (const std::exception &error) {
        QMessageBox::critical(this, "QUIRA ERP", QString::fromUtf8(error.what()));
    }
}

} // namespace host
