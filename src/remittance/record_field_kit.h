#pragma once
// The field helpers the record tables of every layout are written with, for any record
// that reads its current item and its account's parameters and notes, while an item is
// checked, the amounts that come out below zero. A layout's namespace names them for its
// record with QUIRA_RECORD_FIELD_KIT, so its tables write num(...), alpha(...), cents(...).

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

// While an item is checked, what else the bank would refuse in its records (a date they
// must state and the item lacks, a code that fails its check digits) is noted once, as
// the log's message; nothing while the records are written.
template <class R>
void noteRefusal(const R &r, const QString &message)
{
    if (r.refusals && !r.refusals->contains(message))
        r.refusals->append(message);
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

// A zero-filled field whose source writes its value into the text it is given; with
// `length`, the length of what it writes, which is all an item's check reads of it (a
// date of a four-digit year, a number: numberLength, lengthDDMMYYYY).
template <class R>
struct WrittenNumber {
    Field<R> operator()(int s, int w, std::function<void(const R &, QString &)> into, const QString &name,
                        std::function<int(const R &)> length = {}) const
    {
        Field<R> f{s, w, Fill::Zeros, {}, None, name};
        f.into = std::move(into);
        f.length = std::move(length);
        return f;
    }
};

// A field whose source writes its value into the text it is given (empty), rather than
// returning a fresh one, in `fill` after the transforms `t`.
template <class R>
struct Written {
    Field<R> operator()(int s, int w, Fill fill, std::function<void(const R &, QString &)> into, const QString &name,
                        unsigned t = None) const
    {
        Field<R> f{s, w, fill, {}, t, name};
        f.into = std::move(into);
        return f;
    }
};

// An amount times 100, rounded, zero-filled; checked by the length of its cents.
// The amount's source is kept as it is given rather than behind a second std::function:
// every amount of every record is read through it.
template <class R>
struct Cents {
    template <class Amount>
    Field<R> operator()(int s, int w, Amount amount, const QString &name) const
    {
        return WrittenNumber<R>()(s, w,
                                  [amount, name](const R &r, QString &out) {
                                      const rtl::Currency value = amount(r);
                                      noteNegative(r, value, name);
                                      appendCents(out, value);
                                  },
                                  name,
                                  [amount, name](const R &r) {
                                      const rtl::Currency value = amount(r);
                                      noteNegative(r, value, name);
                                      return centsLength(value);
                                  });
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

} // namespace quira::remittance::field_kit

// Names the helpers for `Record` in the namespace it stands in (a layout's), with R, F and
// Src for the record, its field and a field's source.
#define QUIRA_RECORD_FIELD_KIT(Record)                                                                  \
    using R = Record;                                                                                   \
    using F = ::quira::remittance::Field<R>;                                                            \
    using Src = ::quira::remittance::field_kit::Source<R>;                                              \
    namespace kit_ = ::quira::remittance::field_kit;                                                    \
    inline constexpr kit_::ItemText<R> item{};                                                          \
    inline constexpr kit_::ParameterText<R> param{};                                                    \
    inline constexpr kit_::ColumnField<R, ::quira::remittance::Fill::Zeros, kit_::ItemText<R>> num{};   \
    inline constexpr kit_::ColumnField<R, ::quira::remittance::Fill::Blanks, kit_::ItemText<R>> alpha{}; \
    inline constexpr kit_::ColumnField<R, ::quira::remittance::Fill::Zeros, kit_::ParameterText<R>> pnum{}; \
    inline constexpr kit_::ColumnField<R, ::quira::remittance::Fill::Blanks, kit_::ParameterText<R>> palpha{}; \
    inline constexpr kit_::SourceField<R, ::quira::remittance::Fill::Zeros> numOf{};                    \
    inline constexpr kit_::SourceField<R, ::quira::remittance::Fill::Blanks> alphaOf{};                 \
    inline constexpr kit_::WrittenNumber<R> numInto{};                                                  \
    inline constexpr kit_::Written<R> written{};                                                  \
    inline constexpr kit_::Cents<R> cents{};                                                            \
    inline constexpr kit_::ItemCents<R> itemCents{};                                                    \
    inline constexpr kit_::Constant<R> c{};                                                             \
    inline constexpr kit_::Blanks<R> b{};                                                               \
    inline constexpr kit_::Zeros<R> z{}
