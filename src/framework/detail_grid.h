#pragma once
// Small dialog that inserts ("N"), alters ("A") or consults ("C") one record of a data
// set it is given. OK saves (and, for a new record, starts the next one); closing
// without OK cancels what is pending.

#include "src/framework/ok_cancela_form.h"

#include <QPointer>

namespace db {
class TDataSet;
}

namespace quira::framework {

class TF_Detail_Grid : public OkCancelaForm {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget *parent = nullptr);

    QChar operation;
    QWidget *FirstTabField = nullptr;

    int NovoRegistro(db::TDataSet *CurrentTable);
    int AlteraRegistro(db::TDataSet *CurrentTable);
    int ConsultaRegistro(db::TDataSet *CurrentTable);

    virtual void FormActivate(QObject *sender);
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
    virtual void FormClose(QObject *sender, vcl::CloseAction &action);

    db::TDataSet *mainTable() const { return MainTable; }

private:
    int run(db::TDataSet *table, QChar op);
    void cancelPending();
    void enterConsultMode();
    void leaveConsultMode();
    void focusFirst();

    db::TDataSet *MainTable = nullptr;
    bool press_ok = false;
    std::vector<QPointer<QWidget>> m_disabled;
    std::vector<QPointer<QWidget>> m_readOnlyLinks;
};

} // namespace quira::framework
