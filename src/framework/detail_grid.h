#pragma once
// Small dialog that inserts ("N"), alters ("A") or consults ("C") one record of a data
// set it is given. OK saves (and, for a new record, starts the next one); closing
// without OK cancels what is pending.

#include "src/framework/global_form.h"

#include <QPointer>

namespace db {
class TDataSet;
}

namespace quira::framework {

class TF_Detail_Grid : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget *parent = nullptr);

    vcl::TToolBar *ToolBar1;
    vcl::TPanel *Client;
    vcl::TSpeedButton *B_OK;
    vcl::TSpeedButton *B_Cancela;

    QChar operation;
    QWidget *FirstTabField = nullptr;

    int NovoRegistro(db::TDataSet *CurrentTable);
    int AlteraRegistro(db::TDataSet *CurrentTable);
    int ConsultaRegistro(db::TDataSet *CurrentTable);

    virtual void FormActivate(QObject *sender);
    virtual void B_OKClick(QObject *sender);
    virtual void B_CancelaClick(QObject *sender);
    virtual void FormClose(QObject *sender, vcl::CloseAction &action);
    virtual void FormKeyPress(QObject *sender, QChar &key);

    db::TDataSet *mainTable() const { return MainTable; }

private:
    int run(db::TDataSet *table, QChar op);
    void cancelPending();
    void enterConsultMode();
    void leaveConsultMode();
    void focusFirst();

    ToolBarFrame m_frame;
    db::TDataSet *MainTable = nullptr;
    bool press_ok = false;
    std::vector<QPointer<QWidget>> m_disabled;
    std::vector<QPointer<QWidget>> m_readOnlyLinks;
};

} // namespace quira::framework
