#pragma once
// Check digits and the due-date factor from which every bank rule is built. The inputs
// are texts of decimal digits; any other character fails with EConvertError.

#include <QDate>
#include <QString>

namespace quira::collection {

// Days from 07/10/1997 until 21/02/2025 (9999); from 22/02/2025 on, FEBRABAN's four
// positions count again from 1000 every 9000 days (13/10/2049 is 9999, 14/10/2049 1000
// again), so no date after 1997 ever gives 0000, the code of a boleto payable at sight.
// A null date counts as day 0 (30/12/1899): "-35710".
QString CalcularFatorVencimento(const QDate &data);
int FatorVencimento(const QDate &data);

// The date as the bank rules read it: a title without one is on day 0, 30/12/1899.
QDate DataOuDiaZero(const QDate &data);

// Weights 2, 1, 2, 1 ... from the right, digits of the products summed.
QString Modulo10(const QString &digitos);
// Weights 2 .. base from the right; the remainder itself when `resto`.
QString Modulo11(const QString &digitos, int base = 9, bool resto = false);
QString Modulo11Base9(const QString &digitos);
// The remainder modulo 10 of the digits weighted by "019731973197319731973".
QString Modulo10Pesos(const QString &digitos);
// As Modulo11, except that a remainder of 0 gives 1 and 1 gives 0.
QString Modulo11Safra(const QString &digitos, int base = 9, bool resto = false);

// The value of the digit at `i`; any other character fails with EConvertError.
int ValorDigito(const QString &texto, qsizetype i);

// Modulo10 as a number, over a view (the typed line's three fields).
int DigitoModulo10(QStringView digitos);

// The weighted sum behind Modulo11 (weights 2 .. base from the right).
int SomaModulo11(const QString &digitos, int base);

} // namespace quira::collection
