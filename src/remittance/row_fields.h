#pragma once
// The fields of the remittance layouts' records, on the record kit: columns of the item
// or of the account, values a record's context gives, amounts in cents, constants,
// blanks and zeros. A layout's tables are written with `using F = RowFields<Ctx>;`, for
// a context that holds its current `item` and its account's `parameter` rows, then
// `F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold)`.

#include "src/remittance/fields.h"
#include "src/remittance/row.h"

#include "platform/records/record.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace quira::remittance {

// What is done to a value before it is filled, in this order: trim, digits or letters
// and digits, fold, upper; then, with Cut, its first characters as many as the field
// takes ("first n"). Without Cut a value longer than its field is noted, and cut as the
// kind keeps it.
enum Transform : unsigned {
    None = 0,
    Trim = 1u << 0,
    Digits = 1u << 1,
    LettersDigits = 1u << 2,
    Fold = 1u << 3,
    Upper = 1u << 4,
    Cut = 1u << 5,
    // A field whose value is never longer than its width: cutting changes nothing, and a
    // check passes over it.
    NeverLonger = Cut,
};

namespace row_fields {

template <unsigned transforms>
void transformed(QString &value)
{
    if constexpr ((transforms & Trim) != 0)
        value = std::move(value).trimmed();
    // The digits (SomenteNumeros) and the letters and digits (SomenteLetrasNumeros) kept
    // where they stand, so that the text keeps its room.
    if constexpr ((transforms & Digits) != 0)
        value.removeIf([](QChar ch) { return !asciiDigit(ch); });
    if constexpr ((transforms & LettersDigits) != 0)
        value.removeIf([](QChar ch) { return !asciiLetterOrDigit(ch); });
    if constexpr ((transforms & Fold) != 0 && (transforms & Upper) != 0)
        value = foldedUpperText(std::move(value));
    else if constexpr ((transforms & Fold) != 0)
        value = foldText(std::move(value));
    else if constexpr ((transforms & Upper) != 0)
        value = upperText(std::move(value));
}

template <std::size_t... rules>
constexpr auto preparers(std::index_sequence<rules...>)
{
    return std::array<records::Prepare, sizeof...(rules)>{(rules == 0 ? nullptr : &transformed<rules>)...};
}
// The character rule of each set of transforms but Cut.
inline constexpr auto kPreparers = preparers(std::make_index_sequence<Cut>());

constexpr records::Shape shapeOf(records::Kind kind, int from, int to, const char *name, unsigned transforms)
{
    records::Shape s{from, to, kind};
    s.overflow = (transforms & Cut) ? records::Overflow::TakeFirst : records::Overflow::NoteAndCut;
    s.name = name;
    s.prepare = kPreparers[transforms & (Cut - 1)];
    return s;
}

} // namespace row_fields

// A column's name as a template argument: `itemText<"CIDADE_FORNECEDOR">`.
template <std::size_t N>
struct Name {
    char chars[N];
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, chars); }
};

// The column's name as one string, made once: the host's rows find a column again by
// its name's storage.
template <Name column>
const QString &columnOf()
{
    static const QString name = QString::fromLatin1(column.chars);
    return name;
}

// While an item is checked, what the bank would refuse in its records beyond a value too
// long (a date they must state and the item lacks, a code that fails its check digits)
// is noted once, as the log's message; nothing while the records are written.
template <class R>
void noteRefusal(const R &r, const QString &message)
{
    if (r.refusals && !r.refusals->contains(message))
        r.refusals->append(message);
}

// What the checks of a run note against an item: values that did not fit their fields.
using Overflows = records::Faults;

// What a check of an item's records found, sorted for the run's log: the values too
// long for their fields, and by name, once each, the amounts below zero (an amount the
// kit finds other than digits): the banks read them as unsigned numbers.
inline void sortFaults(const records::Faults &found, records::Faults &overflows, QStringList *negatives)
{
    for (const records::Fault &f : found) {
        if (f.cause == records::Fault::TooLong)
            overflows.push_back(f);
        else if (f.kind == records::Kind::Amount && negatives && !negatives->contains(f.field))
            negatives->append(f.field);
    }
}

// The check of one record for `r`: the values too long go to `overflows`, and while an
// item is checked the amounts below zero to its list of them.
template <class R>
void checkRecord(const records::Record<R> &table, const R &r, Overflows &overflows)
{
    records::Faults found;
    table.check(r, found);
    sortFaults(found, overflows, r.negatives);
}

template <class R>
struct RowFields {
    using Field = records::Field<R>;
    using Returning = QString (*)(const R &);
    using Writing = void (*)(const R &, QString &);
    using Amount = rtl::Currency (*)(const R &);

    static constexpr Field constant(int from, int to, const char *text) { return records::constant<R>(from, to, text); }
    static constexpr Field blanks(int from, int to) { return records::blanks<R>(from, to); }
    static constexpr Field zeros(int from, int to) { return records::zeros<R>(from, to); }

    // A column of the item or of the account, read straight into the record.
    template <Name column>
    static constexpr Field itemNumber(int from, int to, unsigned t = None)
    {
        return columnField<column, &R::item>(records::Kind::Numeric, from, to, t);
    }
    template <Name column>
    static constexpr Field itemText(int from, int to, unsigned t = None)
    {
        return columnField<column, &R::item>(records::Kind::Alphanumeric, from, to, t);
    }
    template <Name column>
    static constexpr Field accountNumber(int from, int to, unsigned t = None)
    {
        return columnField<column, &R::parameter>(records::Kind::Numeric, from, to, t);
    }
    template <Name column>
    static constexpr Field accountText(int from, int to, unsigned t = None)
    {
        return columnField<column, &R::parameter>(records::Kind::Alphanumeric, from, to, t);
    }

    // A value the context gives, returned or written at the end of the text given;
    // `name` names it in the log.
    static constexpr Field number(int from, int to, Returning v, const char *name, unsigned t = None)
    {
        return {row_fields::shapeOf(records::Kind::Numeric, from, to, name, t), v};
    }
    static constexpr Field number(int from, int to, Writing v, const char *name, unsigned t = None)
    {
        return {row_fields::shapeOf(records::Kind::Numeric, from, to, name, t), v};
    }
    // A source that also tells when its value is known to fit, for a check to pass over.
    static constexpr Field number(int from, int to, records::Source<R> v, const char *name, unsigned t = None)
    {
        return {row_fields::shapeOf(records::Kind::Numeric, from, to, name, t), v};
    }
    static constexpr Field text(int from, int to, Returning v, const char *name, unsigned t = None)
    {
        return {row_fields::shapeOf(records::Kind::Alphanumeric, from, to, name, t), v};
    }
    static constexpr Field text(int from, int to, Writing v, const char *name, unsigned t = None)
    {
        return {row_fields::shapeOf(records::Kind::Alphanumeric, from, to, name, t), v};
    }

    // An amount times 100, rounded half away from zero; one below zero is noted while
    // the item is checked.
    template <Amount amount>
    static constexpr Field cents(int from, int to, const char *name)
    {
        return {row_fields::shapeOf(records::Kind::Amount, from, to, name, None), &centsOf<amount>};
    }
    // An amount the source writes in cents (appendCents), checked as the named amounts.
    static constexpr Field amount(int from, int to, Writing v, const char *name)
    {
        return {row_fields::shapeOf(records::Kind::Amount, from, to, name, None), v};
    }
    template <Name column>
    static constexpr Field itemCents(int from, int to)
    {
        return {row_fields::shapeOf(records::Kind::Amount, from, to, column.chars, None), &itemColumnCents<column>};
    }

    // A part of the record the context chooses, in the field's place.
    static constexpr Field part(int from, int to, typename Field::Part choose, const char *name)
    {
        return records::Makers<R>::part(from, to, choose, name);
    }

private:
    using RowOf = const Row *R::*;
    template <Name column, RowOf row>
    static void columnInto(const R &r, QString &out) { (r.*row)->textInto(columnOf<column>(), out); }
    // Plain ASCII keeps its length through every transform, and none lengthens it.
    template <Name column, RowOf row>
    static bool columnFits(const R &r, int width)
    {
        return (r.*row)->plainTextWithin(columnOf<column>(), width);
    }
    template <Name column, RowOf row>
    static constexpr Field columnField(records::Kind kind, int from, int to, unsigned t)
    {
        return {row_fields::shapeOf(kind, from, to, column.chars, t),
                {&columnInto<column, row>, &columnFits<column, row>}};
    }
    template <Amount amount>
    static void centsOf(const R &r, QString &out) { appendCents(out, amount(r)); }
    template <Name column>
    static void itemColumnCents(const R &r, QString &out) { appendCents(out, r.item->money(columnOf<column>())); }
};

} // namespace quira::remittance
