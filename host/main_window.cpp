/*
 * Builds the ERP's main window around a session it refers to but does not own. The constructor
 * sorts the registered entries into menus, fills the status line, places the window and last of
 * all registers itself with the session. A menu action leads to runEntry, which resolves the entry
 * in the loaded library, runs it and turns what it throws into a message box. Construction asks
 * both the session's library and its database, so the library must be loaded beforehand for its
 * entries to come up enabled.
 */
#include "host/main_window.h"

#include "host/entry.h"
#include "host/host_session.h"
#include "host/window_place.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/schema_loader.h"
#include "platform/vcl/screen_room.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <algorithm>

namespace host {

namespace {

// Read by the constructor and written by closeEvent: both must use the same key, or the kept
// geometry is not found again.
const QString kWindowKey = QStringLiteral("F_Principal");
const QString kNoEntry = QStringLiteral("(nenhuma entrada nesta versão)");
const QString kSqlCompany =
    QStringLiteral("select RAZAO_SOCIAL from QUIRA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa");

// A label of the status line, named so that tests and scripts find it.
QLabel *statusField(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

MainWindow::MainWindow(HostSession &session, QWidget *parent)
    : QMainWindow(parent), m_session(session)
{
    setObjectName("F_Principal");
    setWindowTitle("QUIRA ERP");
    // The screens the menus open, the host's and the module's, open within the room of a
    // small screen, and scroll where they cannot shrink into it.
    vcl::fitEveryWindowToScreen();
    auto entries = entryRegistry();
    // Sorted once ahead of the loops, so each menu, picking its own entries in this order, comes
    // out by caption. Entries with equal captions keep the registry's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HostEntry &a, const HostEntry &b) { return a.caption < b.caption; });
    const Menu order[] = {Menu::Financeiro, Menu::Pagamentos, Menu::Retornos, Menu::Impressao, Menu::Cobranca};
    for (Menu group : order) {
        QMenu *menu = addGroupMenu(group);
        for (const HostEntry &entry : entries) {
            if (entry.menu != group)
                continue;
            QAction *action = menu->addAction(entry.caption);
            // An entry without an exportName is one of the host's own screens and is named after
            // its screenName instead.
            action->setObjectName(QString::fromLatin1(entry.exportName ? entry.exportName : entry.screenName));
            // An entry the library lacks stays in its place, so the clerk sees that the
            // ERP has it and that this version of the module does not.
            if (entry.exportName && !m_session.library().entry(entry.exportName)) {
                action->setEnabled(false);
                action->setStatusTip(QStringLiteral("A biblioteca carregada não exporta %1.")
                                         .arg(QString::fromLatin1(entry.exportName)));
            }
            // The entry is captured by value: the loop's reference points into a local of the
            // constructor, gone by the time a clerk clicks.
            connect(action, &QAction::triggered, this, [this, entry] { runEntry(entry); });
        }
        // Tested before the quit action is added, so a Financeiro menu without entries gets the
        // placeholder too.
        if (menu->isEmpty())
            menu->addAction(kNoEntry)->setEnabled(false);
        if (group == Menu::Financeiro) {
            menu->addSeparator();
            QAction *quit = menu->addAction("&Sair");
            quit->setObjectName("B_Sair");
            // Leaving through close() sends the window through closeEvent, which keeps its
            // geometry.
            connect(quit, &QAction::triggered, this, &QWidget::close);
        }
    }

    auto *area = new QLabel(QStringLiteral("Escolha uma entrada nos menus acima."), this);
    area->setObjectName(QStringLiteral("L_Area"));
    area->setAlignment(Qt::AlignCenter);
    area->setEnabled(false);
    setCentralWidget(area);
    buildStatusLine();

    // Without a geometry to restore, the window starts at 1024 x 700, cut to the room of the
    // screen, and is sized before it is centred.
    if (!restoreWindowGeometry(this, kWindowKey)) {
        resize(fittedToRoom(this, QSize(1024, 700)));
        centreOnParent(this, nullptr);
    }
    m_session.setWindow(this);
}

MainWindow::~MainWindow()
{
    // Another window may have registered since; only this window's own registration is withdrawn.
    if (m_session.window() == this)
        m_session.setWindow(nullptr);
}

QString MainWindow::languageCaption(int language)
{
    static const char *const names[] = {"Português", "Español", "English"};
    // Languages count from 1, so 2 reads names[1], "Español". A number outside 1 to 3, such as 4,
    // is shown as the digits themselves.
    return language >= 1 && language <= 3 ? QString::fromUtf8(names[language - 1]) : QString::number(language);
}

void MainWindow::buildStatusLine()
{
    QStatusBar *status = statusBar();
    status->addPermanentWidget(statusField(this, "L_Empresa", companyCaption()));
    status->addPermanentWidget(
        statusField(this, "L_Idioma", QStringLiteral("Idioma: %1").arg(languageCaption(HostSession::activeLanguage()))));
    QLabel *database = statusField(this, "L_BancoDados", QStringLiteral("Banco de dados: %1").arg(m_session.databasePath()));
    database->setToolTip(QStringLiteral("Biblioteca: %1").arg(m_session.library().path()));
    // The stretch of 1 gives the spare width to the database path, the longest text as a rule.
    status->addPermanentWidget(database, 1);
}

QString MainWindow::companyCaption()
{
    const int company = m_session.currentCompany();
    db::TQuery query;
    query.SetDatabase(&m_session.database());
    query.SQL.SetText(kSqlCompany);
    query.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    query.Open();
    const QString name = query.IsEmpty() ? QString() : query.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    // Company 7 without a row, or with an empty name, shows as "Empresa 7". The name is filled in
    // last, so a percent sign in it is not taken for a placeholder.
    return name.isEmpty() ? QStringLiteral("Empresa %1").arg(company)
                          : QStringLiteral("Empresa %1 - %2").arg(company).arg(name);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    keepWindowGeometry(this, kWindowKey);
    QMainWindow::closeEvent(event);
}

QMenu *MainWindow::addGroupMenu(Menu group)
{
    // Indexed by the value of Menu, so the names must follow the enum's order from 0. A further
    // group in the constructor's list needs its name here, or the index runs past the end.
    static const char *const names[] = {"M_Financeiro", "M_Pagamentos", "M_Retornos", "M_Impressao", "M_Cobranca"};
    QMenu *menu = menuBar()->addMenu(menuCaption(group));
    menu->setObjectName(QString::fromLatin1(names[int(group)]));
    return menu;
}

void MainWindow::runEntry(const HostEntry &entry)
{
    // Looked up again at each click rather than kept from the constructor. The host's own screens
    // have no address and run with null.
    void *entryPoint = entry.exportName ? m_session.library().entry(entry.exportName) : nullptr;
    if (entry.exportName && !entryPoint)
        return;
    try {
        entry.run(m_session, entryPoint);
    } catch (const db::EDatabaseError &error) {
        QMessageBox::critical(this, "QUIRA ERP", ora::OnTheSystemsTables(m_session.databasePath(), error).Message());
    } catch (const std::exception &error) {
        QMessageBox::critical(this, "QUIRA ERP", QString::fromUtf8(error.what()));
    }
}

} // namespace host
