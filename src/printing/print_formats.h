#pragma once
// How the boleto and duplicata printers write values on their forms: amounts with the
// system's separators, the bank number, capitals, and a field's text as its data set
// gives it.

#include "platform/rtl/currency.h"

#include <QString>

namespace db {
class TField;
}

namespace quira::printing {

// "1.234,50": thousands separators, two decimals.
QString formatoNumero(rtl::Currency valor);
// "R$ 1.234,50", "-R$ 0,50".
QString formatoMoeda(rtl::Currency valor);
// Through a display mask such as "###,##0.00", "000000", "0.00".
QString formatoMascara(rtl::Currency valor, const QString &mascara);
// Every letter in capitals, accented letters included ("TRÊS", "SÃO PAULO"), one character
// for one; a printer that takes plain letters only folds the accents afterwards.
QString maiusculas(const QString &texto);
// A field's value as text: dates dd/mm/yyyy, the rest as the data set gives it.
QString textoCampo(const db::TField &campo);
// The condition that the text `coluna` (a column or an expression over columns) holds
// digits only, one at least, alike on every engine: whether it keeps an empty text as a
// null or as a text.
QString sqlSoDigitos(const QString &coluna);
// An amount times a rate (a fraction that may have more places than an amount keeps),
// rounded once, half away from zero, to cents.
rtl::Currency produtoEmCentavos(rtl::Currency valor, double taxa);

} // namespace quira::printing
