#pragma once
// The fixed-width field toolkit every remittance layout writes through: fills that
// never cut, folding that never changes a length, digits, amounts in cents, dates and
// the parts of a bank-slip bar code.

#include "src/common/rotinas.h"

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>

namespace quira::remittance {

// Left zero fill to `width`; a longer text stays whole.
QString CompletaZeros(const QString &text, int width);
// Right blank fill to `width`; a longer text stays whole.
QString CompletaEspacos(const QString &text, int width);
// The shared text routines: blanks, accent folding (length kept), digits, tax numbers
// and postal codes as zero-filled numbers, the bar code's general check digit.
using quira::common::CEPNumerico;
using quira::common::CNPJNumerico;
using quira::common::DigitoCodigoBarras;
using quira::common::Espacos;
using quira::common::SomenteNumeros;
using quira::common::TiraAcentos;
// TiraAcentos as every field is folded: by a table for the Latin pages, the rare text
// with anything beyond them through the shared routine.
QString foldText(QString text);
// The ASCII letters and digits of a text, in their order.
QString SomenteLetrasNumeros(const QString &text);

// An amount in whole cents, rounded half away from zero as the number formatting of the
// original platform does ("0.00" mask with the separator removed). A negative amount
// keeps its sign in front.
QString centsText(rtl::Currency value);
// "DDMMYYYY", or eight zeros for a missing date.
QString dateDDMMYYYY(const QDate &date);
// "YYYYMMDD", or eight zeros for a missing date.
QString dateYYYYMMDD(const QDate &date);
// "HHMMSS".
QString timeHHMMSS(const QTime &time);

// A bank-slip bar code (44 digits) cut into its fields.
struct BarCodeParts {
    QString bank;        // 1-3
    QString currency;    // 4
    QString checkDigit;  // 5
    QString dueFactor;   // 6-9
    QString amount;      // 10-19, in cents
    QString freeField;   // 20-44
};
// Cuts a 44-digit bar code; anything else gives empty parts.
BarCodeParts splitBarCode(const QString &code);
// Rebuilds the 44-digit bar code from a 47-digit typed line; anything else gives an
// empty text.
QString barCodeFromTypedLine(const QString &typedLine);

} // namespace quira::remittance
