#pragma once
// The host's main window: the ERP's menus ("Financeiro", "Pagamentos", "Retornos",
// "Impressão", "Cobrança") with every entry of the module, each enabled when the loaded
// library exports it, and the ERP's own screens beside them, always enabled; the company,
// the language and the database in its status line; its size and place kept between runs.

#include "host/entry.h"

#include <QMainWindow>

class QLabel;

namespace host {

class HostSession;

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(HostSession &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    // "Português", "Español", "English": the module's active language in its own words.
    static QString languageCaption(int language);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void runEntry(const HostEntry &entry);
    QMenu *addGroupMenu(Menu group);
    void buildStatusLine();
    QString companyCaption();

    HostSession &m_session;
};

} // namespace host
