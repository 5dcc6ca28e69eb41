#pragma once
// A collection title described in JSON with the model's own property names:
//   { "NossoNumero": "12345678", "Carteira": "109", "ValorDocumento": "1234.56",
//     "DataVencimento": "05/03/2025",
//     "Cedente": { "Nome": "...", "CodigoCedente": "...",
//                  "ContaBancaria": { "Banco": "341", "CodigoAgencia": "0057", ... } },
//     "Sacado": { "Nome": "...", "NumeroCPFCGC": "..." } }
// Dates as dd/mm/yyyy or yyyy-mm-dd, amounts as text ("1234.56", "1.234,56") or number.

#include "src/collection/titulo.h"

#include <QJsonObject>
#include <QString>

namespace host::boleto {

// Fills `titulo` from `object`; answers an empty text, or what was wrong (in Portuguese).
QString preencherTitulo(const QJsonObject &object, quira::collection::TcbTitulo &titulo);

} // namespace host::boleto
