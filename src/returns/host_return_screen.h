#pragma once
// The readers' view of the host's return screen, over the record the host hands in.

#include "include/quirafin/processar_retorno_host_form.h"
#include "platform/db/mem_table.h"
#include "src/returns/return_context.h"

namespace quira::returns {

class HostReturnScreen : public ReturnScreen {
public:
    explicit HostReturnScreen(ProcessarRetornoHostForm &form);

    QString filePath() const override;
    void setCaption(const QString &caption) override;
    int tipoConfirmacao() const override;
    void setTipoConfirmacao(int kind) override;
    void setProcessaEnabled(bool enabled) override;
    void repaint() override;
    void clearGrid() override;
    void addRow(const ReturnRow &row) override;
    void firstRow() override;
    std::optional<QString> localizaPagamento(qint64 idTituloPagarModalidade) override;
    void warn(const QString &text) override;

private:
    ProcessarRetornoHostForm &m_form;
};

// Writes a row into a grid data set: values converted to each column's type, texts cut
// to the column's width, CAMPO_TOTAL composed from the columns as they read back.
void writeReturnRow(db::TDataSet &grid, const ReturnRow &row);

// The columns of the host's grid, for hosts and tests that build one.
void defineReturnGridFields(db::TMemTable &grid);

} // namespace quira::returns
