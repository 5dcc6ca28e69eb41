#pragma once
// The narrow window through which the remittance writers read the host's queries: one
// current row, its columns by name. The host's data sets, the test fixtures and the
// benchmark each supply their own.

#include "platform/db/column_name.h"
#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace quira::remittance {

class Row {
public:
    virtual ~Row() = default;
    // Null QVariant for a missing or null column.
    virtual QVariant value(const QString &column) const = 0;

    // Each read is value() converted; a row that can read a column more cheaply gives
    // the same by its own way.
    virtual bool isNull(const QString &column) const;
    // Text as the database holds it ("" for null); numbers without a trailing ".0".
    virtual QString text(const QString &column) const;
    // text() put into `out`, whose storage a row that can reuses.
    virtual void textInto(const QString &column, QString &out) const { out = text(column); }
    // True when text() is known, without reading it, to be plain ASCII of at most `width`
    // characters (none of a record's transforms makes such a text longer); false when
    // that is not known.
    virtual bool plainTextWithin(const QString &, int) const { return false; }
    virtual rtl::Currency money(const QString &column) const;  // null counts 0
    virtual qint64 integer(const QString &column) const;       // null or unreadable counts 0
    virtual QDate date(const QString &column) const;           // null gives an invalid date

protected:
    // A number as text() gives it: a whole number (below 10^15) without decimals.
    static QString numberText(double value);
    static bool wholeNumber(double value);
    // A text as date() reads it.
    static QDate dateOfText(const QString &text);
};

// A column named by a literal, as one string made once (the data layer keeps them).
using db::columnName;

// A cursor over the rows of a query, in the order the database returns them.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool isEmpty() const = 0;
    virtual void first() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
    virtual const Row &current() const = 0;
};

} // namespace quira::remittance
