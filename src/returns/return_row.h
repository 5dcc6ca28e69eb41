#pragma once
// What a reader decides for one row of the host's result grid, before it is written.
// A column can be left as the host's insert gives it, set empty, or set to a value;
// the grid adapter converts and cuts each value to its column.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace quira::returns {

enum class Column {
    ID, SITUACAO, CGC, FORNECEDOR, BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE,
    DIGITO_CONTA_CORRENTE, CAMPO_TOTAL, NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO,
    TIPO_DOCUMENTO, FORMA_PAGAMENTO, DATA_VENCIMENTO, DATA_PAGAMENTO, IR1, IR2, IR3, IR4,
    IR5, NUMERO_TITULO, TIPO, CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR,
    AGENDAMENTO,
    // The bank's own reference of the sending the answer belongs to, where its layout
    // gives one; and what the clerk is to know of the row's item before processing.
    REFERENCIA_BANCO, AVISO,
};
constexpr int kColumnCount = int(Column::AVISO) + 1;

enum class ColumnKind { Number, Text, Date };

struct ColumnDef {
    const char *name;
    ColumnKind kind;
    int width;  // text columns: longer texts are cut
};

const ColumnDef &columnDef(Column column);

// How CAMPO_TOTAL is put together from the row's columns as they read back; a column
// the file left empty leaves its place empty between its separators.
enum class CampoTotalForm {
    NotSet,
    Account,             // BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE
    Name,                // BANCO/FORNECEDOR
    AccountAndName,      // BANCO/AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE/FORNECEDOR
    BankAgencyAccount,   // BANCO/AGENCIA/CONTA_CORRENTE
    Darf,                // BANCO/DARF/FORNECEDOR
    Gps,                 // BANCO/GPS/FORNECEDOR
};

class ReturnRow {
public:
    // A null QVariant clears the column; text for number and date columns is converted.
    void set(Column column, const QVariant &value) { m_cells[size_t(column)] = value; }
    void set(Column column, QVariant &&value) { m_cells[size_t(column)] = std::move(value); }
    void clear(Column column) { m_cells[size_t(column)] = QVariant(); }
    const std::optional<QVariant> &cell(Column column) const { return m_cells[size_t(column)]; }
    bool isSet(Column column) const { return m_cells[size_t(column)].has_value(); }

    CampoTotalForm campoTotal = CampoTotalForm::NotSet;

private:
    std::array<std::optional<QVariant>, kColumnCount> m_cells;
};

} // namespace quira::returns
