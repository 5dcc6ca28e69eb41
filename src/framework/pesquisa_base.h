#pragma once
// What the three search dialogs share: the query on "Data_Base", its read-only grid,
// the search panel, the OK/Cancel toolbar, and the pick of one column of the chosen row.

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"

#include <QAction>

namespace quira::framework {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class PesquisaBase : public vcl::TForm {
    Q_OBJECT
public:
    explicit PesquisaBase(QWidget *parent = nullptr);
    ~PesquisaBase() override;

    db::TQuery Query;
    db::TDataSource DataSource1;
    vcl::TPanel *Panel1;
    vcl::TEdit *Word_Search;
    vcl::TDBGrid *DBGrid1;
    vcl::TToolBar *ToolBar1;
    vcl::TSpeedButton *B_OK;
    vcl::TSpeedButton *B_Cancela;
    vcl::TSpeedButton *B_Tabela;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;

    void accept();
    void refuse();

protected:
    // A double click on the grid: accepts the row.
    virtual void gridDblClick() { accept(); }
    // Shows the dialog; the value of column resultField (1-based) of the accepted row, or
    // null. The query is closed in every case.
    QVariant runModal(int resultField);
    QVBoxLayout *m_panelLayout;
    bool m_accepted = false;
};

} // namespace quira::framework
