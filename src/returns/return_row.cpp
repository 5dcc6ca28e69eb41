/*
 * Holds the fixed table that gives each grid column its field name, its kind of value and, for
 * text, the width it is cut to. columnDef uses the enum's numeric value as the index, so the table
 * and Column must list the columns in the same order.
 */
#include "src/returns/return_row.h"

namespace quira::returns {

namespace {
// The size comes from the last enumerator, so an extra entry does not compile, but a missing one
// does and leaves a null name at the end. An enumerator added in the middle needs its entry at the
// same place here, or every later column takes its neighbour's definition.
constexpr ColumnDef kColumns[kColumnCount] = {
    {"ID", ColumnKind::Number, 0},
    {"SITUACAO", ColumnKind::Text, 26},
    {"CGC", ColumnKind::Text, 26},
    {"FORNECEDOR", ColumnKind::Text, 26},
    {"BANCO", ColumnKind::Number, 0},
    {"AGENCIA", ColumnKind::Text, 26},
    {"DIGITO_AGENCIA", ColumnKind::Text, 26},
    {"CONTA_CORRENTE", ColumnKind::Number, 0},
    {"DIGITO_CONTA_CORRENTE", ColumnKind::Text, 26},
    {"CAMPO_TOTAL", ColumnKind::Text, 51},
    {"NUMERO_PAGAMENTO", ColumnKind::Text, 26},
    {"VALOR_DOCUMENTO", ColumnKind::Number, 0},
    {"VALOR_PAGAMENTO", ColumnKind::Number, 0},
    {"TIPO_DOCUMENTO", ColumnKind::Number, 0},
    {"FORMA_PAGAMENTO", ColumnKind::Number, 0},
    {"DATA_VENCIMENTO", ColumnKind::Date, 0},
    {"DATA_PAGAMENTO", ColumnKind::Date, 0},
    {"IR1", ColumnKind::Text, 26},
    {"IR2", ColumnKind::Text, 26},
    {"IR3", ColumnKind::Text, 26},
    {"IR4", ColumnKind::Text, 26},
    {"IR5", ColumnKind::Text, 26},
    {"NUMERO_TITULO", ColumnKind::Text, 26},
    {"TIPO", ColumnKind::Text, 1},
    {"CODIGO_BANCO", ColumnKind::Number, 0},
    {"ID_TITULO_PAGAR_MODALIDADE", ColumnKind::Number, 0},
    {"PROCESSAR", ColumnKind::Number, 0},
    {"AGENDAMENTO", ColumnKind::Number, 0},
    {"REFERENCIA_BANCO", ColumnKind::Text, 20},
    {"AVISO", ColumnKind::Text, 250},
};
} // namespace

const ColumnDef &columnDef(Column column) { return kColumns[int(column)]; }

} // namespace quira::returns
