#pragma once
// What a field of a bank file means beyond its place, read from the published layouts
// and the registers they cite: each kind of a position table read strictly (numbers of
// digits, reserved fields blank, text of upper-case ASCII, dates and months that exist),
// the check digits of bank-slip and utility bar codes, CPF, CNPJ and RENAVAM, and the
// one-line form of a fault. Test-side: it shares nothing with the writers.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace quira::remittance::testing {

// The rule a value breaks for its kind, empty when it keeps it. Kinds: '9' digits, and 'o'
// too (a number the bank takes as optional is zeros when absent, as every numeric field);
// 'n' digits or blanks (where the layout takes either); 'b' blanks; 'X' text of
// printable ASCII without lower-case letters; 'x' printable ASCII of any case; 'D' a
// date DDMMAAAA, 'd' the same or zeros; 'A' a date AAAAMMDD, 'a' the same or zeros; 'M' a
// month MMAAAA; 'H' a time HHMMSS; 'R' a RENAVAM (zeros on the left) with its check
// digit; 'P' a vehicle's plate, old (LLLNNNN) or Mercosul (LLLNLNN); 'T' a CNPJ of 14
// digits or a CPF of 11 digits and three blanks (Itaú's tax segments), 'I' a CNPJ or a
// CPF in 14 digits, zero-filled on the left (Itaú's payee, manual 086 nota 15), each with
// their check digits, or zeros.
QString kindFault(const QByteArray &value, char kind);

// The date a field of kind 'D' or 'A' holds; invalid when it holds none.
QDate dateOf(const QByteArray &value, char kind);

// Positions `from` to `to` (from 1) of a record, and the number they hold (-1 when they
// are not all digits).
QByteArray fieldAt(const QByteArray &line, int from, int to);
qint64 numberAt(const QByteArray &line, int from, int to);

bool validCpf(const QByteArray &digits);
bool validCnpj(const QByteArray &digits);
// A RENAVAM whose significant digits fit 11, its check digit last.
bool validRenavam(const QByteArray &digits);

// The rule a 44-digit bank-slip bar code breaks (its check digit in position 5,
// modulus 11), empty when it keeps it.
QString slipCodeFault(const QByteArray &code);
// The same for a utility or tax bar code (first digit 8): 44 digits with the general
// check digit in position 4, or its typed line of four blocks of eleven digits and a
// block check digit each; blanks after either are allowed.
QString utilityCodeFault(const QByteArray &code);

// One fault, naming the record, the field, its value and the rule:
// "linha 7, segmento J, 153-167 [000000000009890]: <rule>".
QString faultLine(int line, const QString &record, int from, int to, const QByteArray &value, const QString &rule);
// A fault of a whole record: "linha 7, trailer de lote: <rule>".
QString recordFault(int line, const QString &record, const QString &rule);

} // namespace quira::remittance::testing
