#pragma once
// The fixed-width field toolkit every remittance layout writes through: fills that
// never cut, folding that never changes a length, digits, amounts in cents, dates and
// the parts of a bank-slip bar code.

#include "src/common/rotinas.h"

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <initializer_list>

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
// CompletaZeros where the text stands, for a field's reused text.
using quira::common::zeroFillInPlace;
// TiraAcentos as every field is folded: by a table for the Latin pages, the rare text
// with anything beyond them through the shared routine.
QString foldText(QString text);
// A text in upper case, as QString::toUpper gives it; plain ASCII is changed in place,
// and kept as it is when it holds no lower-case letter.
QString upperText(QString text);
// upperText(foldText(text)), the two done in one reading of a plain ASCII text.
QString foldedUpperText(QString text);
// The ASCII letters and digits of a text, in their order.
QString SomenteLetrasNumeros(const QString &text);
// What SomenteNumeros and SomenteLetrasNumeros keep.
inline bool asciiDigit(QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; }
inline bool asciiLetterOrDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    return asciiDigit(ch) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The first 10 characters of a title number without their first "-" and then their
// first "/": the document number the banks' files carry.
QString titleDigits(const QString &numeroTitulo);

// An amount in whole cents, rounded half away from zero as the number formatting of the
// original platform does ("0.00" mask with the separator removed). A negative amount
// keeps its sign in front.
QString centsText(rtl::Currency value);
// The texts of QString::number, centsText and dateDDMMYYYY, appended to `out`.
void appendNumber(QString &out, qint64 value);
void appendCents(QString &out, rtl::Currency value);
void appendDDMMYYYY(QString &out, const QDate &date);
// The texts of dateYYYYMMDD, dateDDMMYY and dateYYMMDD, appended to `out`.
void appendYYYYMMDD(QString &out, const QDate &date);
void appendDDMMYY(QString &out, const QDate &date);
void appendYYMMDD(QString &out, const QDate &date);
// The lengths of what appendNumber and appendDDMMYYYY append.
int numberLength(qint64 value);
int lengthDDMMYYYY(const QDate &date);
// amount / revenue x 10000, rounded half to even, zero-filled to `width`: the share of
// an accumulated revenue a DARF Simples pays. The caller decides what a zero revenue
// gives.
QString revenuePercent(rtl::Currency amount, rtl::Currency revenue, int width);

// "DDMMYYYY", or eight zeros for a missing date.
QString dateDDMMYYYY(const QDate &date);
// "YYYYMMDD", or eight zeros for a missing date.
QString dateYYYYMMDD(const QDate &date);
// "HHMMSS".
QString timeHHMMSS(const QTime &time);
// "DDMMYY" and "YYMMDD", or six zeros for a missing date.
QString dateDDMMYY(const QDate &date);
QString dateYYMMDD(const QDate &date);

// A bank-slip bar code (44 digits) cut into its fields.
struct BarCodeParts {
    QString bank;        // 1-3
    QString currency;    // 4
    QString checkDigit;  // 5
    QString dueFactor;   // 6-9
    QString amount;      // 10-19, in cents
    QString freeField;   // 20-44
};
// The due factor of a bank-slip bar code, four digits: days from 7 October 1997 up to
// 21 February 2025 (1000 on 3 July 2000, 9999 on 21 February 2025), then 1000 again on
// 22 February 2025, starting over at 1000 after every 9999 (so 13 October 2049 is 9999
// and 14 October 2049 is 1000). "0000", the factor of a slip without a due date, for a
// missing date (and for one before the base date).
QString dueFactor(const QDate &date);

// Cuts a 44-digit bar code; anything else gives empty parts.
BarCodeParts splitBarCode(const QString &code);
// Rebuilds the 44-digit bar code from a 47-digit typed line; anything else gives an
// empty text.
QString barCodeFromTypedLine(const QString &typedLine);

// "HHMMSS" (or "HHMM" without `seconds`) appended to `out`: nothing for an invalid time,
// as QTime::toString gives it, without the locale's formatter.
void appendTimeDigits(QString &out, const QTime &time, bool seconds);

// code == QLatin1String(c), compared here: the records ask it of their modality and
// other short codes (launch forms, kinds, purposes) dozens of times an item.
inline bool isCode(QStringView code, const char *c)
{
    qsizetype i = 0;
    for (; c[i]; ++i)
        if (i == code.size() || code[i].unicode() != static_cast<unsigned char>(c[i]))
            return false;
    return i == code.size();
}

// One of `codes`, each compared as the exact text.
inline bool isOneOf(QStringView code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (isCode(code, c))
            return true;
    return false;
}

} // namespace quira::remittance
