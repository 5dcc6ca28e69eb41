#pragma once
// The readers' view of the host's return screen, over the record the host hands in.

#include "include/quirafin/processar_retorno_host_form.h"
#include "platform/db/mem_table.h"
#include "src/returns/return_context.h"

#include <array>
#include <memory>

namespace quira::returns {

// Writes rows into a grid data set: values converted to each column's type, texts cut
// to the column's width, CAMPO_TOTAL composed from the columns as they read back. The
// grid's fields are looked up once, when the writer is made.
class ReturnGridWriter {
public:
    explicit ReturnGridWriter(db::TDataSet &grid);
    // Answers the row's bookmark.
    db::TBookmark write(const ReturnRow &row);
    // The row of `mark` without its verdict: "RESPONDIDO DE NOVO", no DATA_PAGAMENTO, not
    // scheduled.
    void withdrawVerdict(const db::TBookmark &mark);
    // Sets the row's AVISO, where the grid has the column.
    void annotate(const db::TBookmark &mark, const QString &note);

private:
    QString readBack(Column column) const;
    QString composeCampoTotal(CampoTotalForm form) const;

    db::TDataSet &m_grid;
    std::array<db::TField *, kColumnCount> m_fields{};
};

class HostReturnScreen : public ReturnScreen {
public:
    explicit HostReturnScreen(ProcessarRetornoHostForm &form);
    ~HostReturnScreen() override;

    QString filePath() const override;
    void setCaption(const QString &caption) override;
    int tipoConfirmacao() const override;
    void setTipoConfirmacao(int kind) override;
    void setProcessaEnabled(bool enabled) override;
    void repaint() override;
    void clearGrid() override;
    RowMark addRow(const ReturnRow &row) override;
    void withdrawVerdict(RowMark row) override;
    void annotate(RowMark row, const QString &note) override;
    void firstRow() override;
    std::optional<QString> localizaPagamento(qint64 idTituloPagarModalidade) override;
    void warn(const QString &text) override;
    void inform(const QString &text) override;

private:
    ReturnGridWriter &writer();

    ProcessarRetornoHostForm &m_form;
    std::unique_ptr<ReturnGridWriter> m_writer;  // for the grid as the last emptying left it
};

// One row through a writer of its own.
void writeReturnRow(db::TDataSet &grid, const ReturnRow &row);

// The columns of the host's grid, for hosts and tests that build one.
void defineReturnGridFields(db::TMemTable &grid);

} // namespace quira::returns
