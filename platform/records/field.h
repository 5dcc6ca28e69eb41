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
// for an amount, a date or a count that cut would be another value.
enum class Overflow : unsigned char { Cut, NoteAndCut, Refuse };

// The non-value part of a field, shared by every context.
struct Shape {
    int from = 0;
    int to = 0;
    Kind kind = Kind::Alphanumeric;
    Overflow overflow = Overflow::Cut;
    bool rightAligned = false;       // a text aligned on the right (numbers always are)
    const char *name = nullptr;      // names the value in a fault
    const char *constant = nullptr;  // a fixed text, written as it stands

    constexpr int width() const { return to - from + 1; }
    constexpr bool zeroFilled() const { return kind != Kind::Alphanumeric; }
    constexpr bool alignsRight() const { return rightAligned || zeroFilled(); }
};

// A field whose value, if any, comes from a context `Ctx` (the item, title or batch the
// record is written for).
template <class Ctx>
struct Field {
    using Source = QString (*)(const Ctx &);

    Shape shape;
    Source value = nullptr;  // none: the constant, or blanks or zeros

    constexpr Field named(const char *name) const { Field f = *this; f.shape.name = name; return f; }
    constexpr Field alignedRight() const { Field f = *this; f.shape.rightAligned = true; return f; }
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
constexpr Field<Ctx> valued(Kind kind, int from, int to, typename Field<Ctx>::Source value, Overflow overflow)
{
    return {{from, to, kind, overflow}, value};
}

// The makers a table is written with, for one context: `using F = records::Makers<Ctx>;`
// then `F::text(47, 76, nomeCedente)`.
template <class Ctx>
struct Makers {
    using Source = typename Field<Ctx>::Source;
    static constexpr Field<Ctx> constant(int from, int to, const char *text) { return records::constant<Ctx>(from, to, text); }
    static constexpr Field<Ctx> blanks(int from, int to) { return records::blanks<Ctx>(from, to); }
    static constexpr Field<Ctx> zeros(int from, int to) { return records::zeros<Ctx>(from, to); }
    static constexpr Field<Ctx> text(int from, int to, Source v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Alphanumeric, from, to, v, o); }
    static constexpr Field<Ctx> number(int from, int to, Source v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Numeric, from, to, v, o); }
    static constexpr Field<Ctx> date(int from, int to, Source v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Date, from, to, v, o); }
    static constexpr Field<Ctx> amount(int from, int to, Source v, Overflow o = Overflow::Cut)
    { return valued<Ctx>(Kind::Amount, from, to, v, o); }
};

} // namespace quira::records
