#pragma once
// A collection title described in JSON with the model's own property names:
//   { "NossoNumero": "12345678", "Carteira": "109", "ValorDocumento": "1234.56",
//     "DataVencimento": "05/03/2025",
//     "Cedente": { "Nome": "...", "CodigoCedente": "...",
//                  "ContaBancaria": { "Banco": "341", "CodigoAgencia": "0057", ... } },
//     "Sacado": { "Nome": "...", "NumeroCPFCGC": "..." } }
// Dates as dd/mm/yyyy or yyyy-mm-dd, amounts as text ("1234.56", "1.234,56") or number.

//
// A file of many titles is an array of them or {"titulos": [...]}; the object may also
// carry the collection file's own properties (NumeroArquivo, DataArquivo, LayoutArquivo
// "laCNAB240" or "laCNAB400", TipoMovimento "tmRemessa" or "tmRemessaTeste").

#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace host::boleto {

// Fills `titulo` from `object`; answers an empty text, or what was wrong (in Portuguese).
QString preencherTitulo(const QJsonObject &object, quira::collection::TcbTitulo &titulo);

// The verb's JSON input ("-" the standard input) and the titles it holds. Nothing, with
// the reason in `erro`, when it cannot be read, is no JSON or holds no title.
struct ArquivoTitulos {
    QJsonObject raiz;  // the object holding "titulos", or empty
    QJsonArray titulos;
};
std::optional<ArquivoTitulos> lerTitulos(const QString &argumento, QString &erro);

// Fills the collection file's properties from the object that holds the titles.
QString preencherCobranca(const QJsonObject &raiz, quira::collection::TcbCobranca &cobranca);

} // namespace host::boleto
