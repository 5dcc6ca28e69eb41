#pragma once
// What the title detail's payment-modality rows share with their tests: the rounding the
// total check compares with, and the statements of the rows and of their totals.

#include <QString>

namespace quira::payables {

// Valor taken to `Casas` decimal places (0 to 4), halves to the even neighbour.
double ArredondaValor(int Casas, double Valor);

namespace sql {
// The title's rows with their computed columns (parameter SEQUENCIAL_TITULO_PAGAR).
QString TituloModalidade();
// Open rows less rejected ones, and the rows already paid, per title.
extern const char *const TotalModalidade;
} // namespace sql

} // namespace quira::payables
