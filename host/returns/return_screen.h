#pragma once
// The ERP's return-processing screen reduced to what the return readers use: the file
// path with a "..." button that chooses it, the result grid Q_Retorno, the kind caption,
// the confirmation kind, the process button and the payment locator query. It opens at
// the size that shows every column of its grid, or at the size the user last gave it.

#include "include/quirafin/processar_retorno_host_form.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QSet>
#include <functional>
#include <memory>

class QAction;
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
    vcl::TDBGrid *gridView() const { return m_view; }
    // The columns of Q_Retorno in their order.
    static QStringList columnNames();

    // What reading a file does: the library's reader of the entry's bank, on form().
    void setReader(std::function<void()> read) { m_read = std::move(read); }
    // Reads the file named in the path box, as Enter in it and a file chosen with "..." do.
    void readFile();
    // What "Processa Retorno" does: the grid's answers recorded, and the clerk told what was.
    void setProcessing(std::function<void()> process) { m_processing = std::move(process); }
    void process();
    // Asks the clerk to confirm processing when the reader warned of some items.
    bool warningsConfirmed();
    // The size at which every column shows at the width its usual contents take.
    QSize wholeGridSize() const;

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseFile();
    void fitColumns();
    void addGridMenu(QToolButton *exit);

    QLineEdit *m_edit;
    QToolButton *m_choose;
    QLabel *m_label;
    QToolButton *m_process;
    QAction *m_processItem = nullptr;
    db::TMemTable m_grid;
    db::TQuery m_localiza{QStringLiteral("Host_Base")};
    std::unique_ptr<db::TDataSource> m_source;
    vcl::TDBGrid *m_view = nullptr;
    ProcessarRetornoHostForm m_form;
    std::function<void()> m_read;
    std::function<void()> m_processing;
    bool m_sizeGiven = false;  // opened at the size the clerk last gave it
};

} // namespace host
