#pragma once
// The ERP's return-processing screen reduced to what the return readers use: the file
// path, the result grid Q_Retorno, the kind caption, the confirmation kind, the process
// button and the payment locator query.

#include "include/quirafin/processar_retorno_host_form.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
namespace vcl {
class TDBGrid;
}
namespace db {
class TDataSource;
}

namespace host {

class ReturnScreen : public QDialog {
public:
    explicit ReturnScreen(QWidget *parent = nullptr);
    ~ReturnScreen() override;

    ProcessarRetornoHostForm &form() { return m_form; }
    db::TMemTable &grid() { return m_grid; }
    QLineEdit *pathEdit() const { return m_edit; }
    // The columns of Q_Retorno in their order.
    static QStringList columnNames();

private:
    QLineEdit *m_edit;
    QLabel *m_label;
    QToolButton *m_process;
    db::TMemTable m_grid;
    db::TQuery m_localiza{QStringLiteral("Host_Base")};
    std::unique_ptr<db::TDataSource> m_source;
    vcl::TDBGrid *m_view = nullptr;
    ProcessarRetornoHostForm m_form;
};

} // namespace host
