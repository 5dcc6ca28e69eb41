#pragma once
// The field helpers the record tables of every layout are written with, for any record
// that reads its current item and its account's parameters and notes, while an item is
// checked, the amounts that come out below zero. A layout's namespace names each helper
// once for its record, so its tables write num(...), alpha(...), cents(...) as before.

#include "src/remittance/fields.h"
#include "src/remittance/record_table.h"

#include <functional>

namespace quira::remittance::field_kit {

template <class R>
using Source = std::function<QString(const R &)>;

// While an item is checked, an amount below zero is noted once by name: the banks read
// these fields as unsigned numbers.
template <class R>
void noteNegative(const R &r, rtl::Currency value, const QString &name)
{
    if (r.negatives && value < rtl::Currency() && !r.negatives->contains(name))
        r.negatives->append(name);
}

template <class R>
struct ItemText {
    static constexpr const Row *R::*row = &R::item;
    Source<R> operator()(const char *column) const
    {
        return [c = QString::fromLatin1(column)](const R &r) { return r.item->text(c); };
    }
};
template <class R>
struct ParameterText {
    static constexpr const Row *R::*row = &R::parameter;
    Source<R> operator()(const char *column) const
    {
        return [c = QString::fromLatin1(column)](const R &r) { return r.parameter->text(c); };
    }
};

// A column of the item (or, with the parameters' source, of the account) in `fill`,
// read straight into the record.
template <class R, Fill fill, class Column>
struct ColumnField {
    Field<R> operator()(int s, int w, const char *column, unsigned t = None) const
    {
        return {s, w, fill, {}, t, QString::fromLatin1(column), Column::row};
    }
};
template <class R, Fill fill>
struct SourceField {
    Field<R> operator()(int s, int w, Source<R> src, const QString &name, unsigned t = None) const
    {
        return {s, w, fill, std::move(src), t, name};
    }
};

// A zero-filled field whose source writes its value into the text it is given.
template <class R>
struct WrittenNumber {
    Field<R> operator()(int s, int w, std::function<void(const R &, QString &)> into, const QString &name) const
    {
        Field<R> f{s, w, Fill::Zeros, {}, None, name};
        f.into = std::move(into);
        return f;
    }
};

// An amount times 100, rounded, zero-filled.
template <class R>
struct Cents {
    Field<R> operator()(int s, int w, std::function<rtl::Currency(const R &)> amount, const QString &name) const
    {
        return WrittenNumber<R>()(s, w,
                                  [amount, name](const R &r, QString &out) {
                                      const rtl::Currency value = amount(r);
                                      noteNegative(r, value, name);
                                      appendCents(out, value);
                                  },
                                  name);
    }
};
template <class R>
struct ItemCents {
    Field<R> operator()(int s, int w, const char *column) const
    {
        return Cents<R>()(s, w, [c = QString::fromLatin1(column)](const R &r) { return r.item->money(c); },
                          QString::fromLatin1(column));
    }
};

template <class R>
struct Constant {
    Field<R> operator()(int s, int w, const char *text) const { return lit<R>(s, w, QString::fromLatin1(text)); }
};
template <class R>
struct Blanks {
    Field<R> operator()(int s, int w) const { return blanks<R>(s, w); }
};
template <class R>
struct Zeros {
    Field<R> operator()(int s, int w) const { return zeros<R>(s, w); }
};

// The helpers of one record, to be named in its layout's namespace.
template <class R>
struct Kit {
    static constexpr ItemText<R> item{};
    static constexpr ParameterText<R> param{};
    static constexpr ColumnField<R, Fill::Zeros, ItemText<R>> num{};
    static constexpr ColumnField<R, Fill::Blanks, ItemText<R>> alpha{};
    static constexpr ColumnField<R, Fill::Zeros, ParameterText<R>> pnum{};
    static constexpr ColumnField<R, Fill::Blanks, ParameterText<R>> palpha{};
    static constexpr SourceField<R, Fill::Zeros> numOf{};
    static constexpr SourceField<R, Fill::Blanks> alphaOf{};
    static constexpr WrittenNumber<R> numInto{};
    static constexpr Cents<R> cents{};
    static constexpr ItemCents<R> itemCents{};
    static constexpr Constant<R> c{};
    static constexpr Blanks<R> b{};
    static constexpr Zeros<R> z{};
};

} // namespace quira::remittance::field_kit
