#pragma once
// One field of a fixed-width record, stated once: its positions from-to as the bank's
// manual prints them, its kind, its name, where its value comes from and what becomes of
// a value longer than the field. Writing, checking and reading back all follow from it.

#include <QString>

namespace quira::records {

// The kind says how a field is filled: text on the left with blanks after it, the
// others on the right with zeros before them.
enum class Kind : unsigned char { Numeric, Alphanumeric, Date, Amount };

// What becomes of a value longer than its field. Cut and NoteAndCut keep the end a
// reader looks at first (the start of a text, the low-order digits of a number);
// NoteAndCut also notes the fault, for the run to report; Refuse throws `Refused`,
// for an amount, a date or a count that cut would be another value. TakeFirst keeps
// the value's first characters whatever the kind, as the layouts that take "the first
// n" of a value before they fill it do, a number's too; such a field cannot fault, so a
// check passes over it.
enum class Overflow : unsigned char { Cut, NoteAndCut, Refuse, TakeFirst };

// A character rule applied to a value before it is fitted (upper case, accents folded,
// only the digits); it may change the value where it stands.
using Prepare = void (*)(QString &);

// The non-value part of a field, shared by every context.
struct Shape {
    int from = 0;
    int to = 0;
    Kind kind = Kind::Alphanumeric;
    Overflow overflow = Overflow::Cut;
    bool rightAligned = false;       // a text aligned on the right (numbers always are)
    const char *name = nullptr;      // names the value in a fault (UTF-8)
    const char *constant = nullptr;  // a fixed text, written as it stands
    Prepare prepare = nullptr;       // the field's own rule, before the record's

    constexpr int width() const { return to - from + 1; }
    constexpr bool zeroFilled() const { return kind != Kind::Alphanumeric; }
    constexpr bool alignsRight() const { return rightAligned || zeroFilled(); }
};

// Where a field's value comes from: a function of the context `Ctx` (the item, title or
// batch the record is written for) that returns the value, or that writes it at the end
// of the text it is given, empty, whose room serves field after field. A source may also
// tell, without giving the value, that it is known to fit a width after any character
// rule (a column the data layer holds as short plain text), so that a check passes over
// it.
template <class Ctx>
class Source {
public:
    using Returning = QString (*)(const Ctx &);
    using Writing = void (*)(const Ctx &, QString &out);
    using KnownToFit = bool (*)(const Ctx &, int width);

    constexpr Source() = default;
    constexpr Source(Returning f) : m_returning(f) {}
    constexpr Source(Writing f, KnownToFit fits = nullptr) : m_writing(f), m_fits(fits) {}

    constexpr explicit operator bool() const { return m_returning || m_writing; }
    // The value in `room`, which writing sources fill in place; a returned value is
    // handed over as it is, `room` kept for the next field.
    QString &into(const Ctx &ctx, QString &room, QString &returned) const
    {
        if (m_writing) {
            room.resize(0);
            m_writing(ctx, room);
            return room;
        }
        returned = m_returning(ctx);
        return returned;
    }
    bool knownToFit(const Ctx &ctx, int width) const { return m_fits && m_fits(ctx, width); }

private:
    Returning m_returning = nullptr;
    Writing m_writing = nullptr;
    KnownToFit m_fits = nullptr;
};

template <class Ctx>
class Record;

template <class Ctx>
struct Field {
    // A part of the record whose fields the context chooses (none: blanks or zeros by
    // the field's kind), written in the field's place and fitted to it as a value is.
    using Part = const Record<Ctx> *(*)(const Ctx &);

    Shape shape;
    Source<Ctx> value;  // none: the constant, or blanks or zeros
    Part part = nullptr;

    constexpr Field named(const char *name) const { Field f = *this; f.shape.name = name; return f; }
    constexpr Field alignedRight() const { Field f = *this; f.shape.rightAligned = true; return f; }
    // The same field moved by `offset` positions, for a part whose fields are stated in
    // the positions of the record they stand in.
    constexpr Field moved(int offset) const
    {
        Field f = *this;
        f.shape.from += offset;
        f.shape.to += offset;
        return f;
    }
};

template <class Ctx>
constexpr Field<Ctx> constant(int from, int to, const char *text)
{
    return {{from, to, Kind::Alphanumeric, Overflow::Refuse, false, nullptr, text}};
}
template <class Ctx>
constexpr Field<Ctx> blanks(int from, int to)
{
    return {{from, to, Kind::Alphanumeric}};
}
template <class Ctx>
constexpr Field<Ctx> zeros(int from, int to)
{
    return {{from, to, Kind::Numeric}};
}
template <class Ctx>
constexpr Field<Ctx> valued(Kind kind, int from, int to, Source<Ctx> value, Overflow overflow)
{
    return {{from, to, kind, overflow}, value};
}

// The makers a table is written with, for one context: `using F = records::Makers<Ctx>;`
// then `F::text(47, 76, nomeCedente)`. Each valued maker takes a source that returns its
// value or one that writes it.
template <class Ctx>
struct Makers {
    using Returning = typename Source<Ctx>::Returning;
    using Writing = typename Source<Ctx>::Writing;
    static constexpr Field<Ctx> constant(int from, int to, const char *text) { return records::constant<Ctx>(from, to, text); }
    static constexpr Field<Ctx> blanks(int from, int to) { return records::blanks<Ctx>(from, to); }
    static constexpr Field<Ctx> zeros(int from, int to) { return records::zeros<Ctx>(from, to); }
    static constexpr Field<Ctx> text(int from, int to, Returning v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Alphanumeric, from, to, v, o); }
    static constexpr Field<Ctx> text(int from, int to, Writing v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Alphanumeric, from, to, v, o); }
    static constexpr Field<Ctx> number(int from, int to, Returning v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Numeric, from, to, v, o); }
    static constexpr Field<Ctx> number(int from, int to, Writing v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Numeric, from, to, v, o); }
    static constexpr Field<Ctx> date(int from, int to, Returning v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Date, from, to, v, o); }
    static constexpr Field<Ctx> date(int from, int to, Writing v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Date, from, to, v, o); }
    static constexpr Field<Ctx> amount(int from, int to, Returning v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Amount, from, to, v, o); }
    static constexpr Field<Ctx> amount(int from, int to, Writing v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Amount, from, to, v, o); }
    // A part chosen by the context, in the field's place.
    static constexpr Field<Ctx> part(int from, int to, typename Field<Ctx>::Part choose, const char *name)
    {
        Field<Ctx> f{{from, to, Kind::Alphanumeric, Overflow::NoteAndCut, false, name}};
        f.part = choose;
        return f;
    }
};

} // namespace quira::records
