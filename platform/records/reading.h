#pragma once
// Reading a record back: a table of the fields a reader takes, each with what it sets
// from the field's text. The table is checked when built: fields in position order,
// none overlapping the one before.

#include "platform/records/field_text.h"
#include "platform/records/layout_check.h"

#include <span>

namespace quira::records {

template <class Target>
struct ReadField {
    int from = 0;
    int to = 0;
    void (*apply)(Target &, QStringView) = nullptr;  // may throw when the text does not convert
};

template <class Target>
class Reading {
public:
    template <std::size_t N>
    constexpr Reading(const char *name, const ReadField<Target> (&fields)[N]) : m_name(name), m_fields(fields)
    {
        int previousTo = 0;
        for (const ReadField<Target> &f : m_fields) {
            if (f.from <= previousTo || f.to < f.from)
                refuseReadOrder(m_name, f.from, f.to, previousTo);
            previousTo = f.to;
        }
    }

    // Each field's text given to its `apply`. When one throws, `failed` is called inside
    // the handler with the field's positions, free to throw what names them; whatever it
    // leaves goes on as it was thrown.
    template <class Failed>
    void read(const rtl::TextLine &line, Target &target, Failed &&failed) const
    {
        for (const ReadField<Target> &f : m_fields) {
            const FieldText text = slice(line, f.from, f.to);
            try {
                f.apply(target, text.view());
            } catch (...) {
                failed(f.from, f.to);
                throw;
            }
        }
    }

    constexpr const char *name() const { return m_name; }
    constexpr std::span<const ReadField<Target>> fields() const { return m_fields; }

private:
    const char *m_name;
    std::span<const ReadField<Target>> m_fields;
};

} // namespace quira::records
