#pragma once
// A record kind: its fields in position order, checked whole when the table is built
// (no gap, no overlap, a constant within its width, the record's length). A table
// declared constexpr that breaks one of these fails to compile; one built at run time
// throws std::logic_error.

#include "platform/records/field.h"
#include "platform/records/field_text.h"
#include "platform/records/fitting.h"
#include "platform/records/layout_check.h"

#include <span>
#include <string_view>

namespace quira::records {

template <class Ctx>
class Record {
public:
    template <std::size_t N>
    constexpr Record(const char *name, int length, const Field<Ctx> (&fields)[N], Prepare prepare = nullptr)
        : Record(name, length, std::span<const Field<Ctx>>(fields), prepare)
    {
    }
    constexpr Record(const char *name, int length, std::span<const Field<Ctx>> fields, Prepare prepare = nullptr)
        : m_name(name), m_length(length), m_fields(fields), m_prepare(prepare)
    {
        int next = 1;
        for (const Field<Ctx> &f : m_fields) {
            const Shape &s = f.shape;
            if (s.from != next || s.to < s.from)
                refuseMisplacedField(m_name, s.from, s.to, next);
            if (s.constant && int(std::string_view(s.constant).size()) > s.width())
                refuseWideConstant(m_name, s.from, s.to, s.constant);
            next = s.to + 1;
        }
        if (next != m_length + 1)
            refuseLength(m_name, next - 1, m_length);
    }

    constexpr const char *name() const { return m_name; }
    constexpr int length() const { return m_length; }
    constexpr std::span<const Field<Ctx>> fields() const { return m_fields; }

    // The record for `ctx`: exactly length() characters. A value too long for its field
    // is cut (noted in `faults` if its field says so) or refused with `Refused`.
    QString write(const Ctx &ctx, Faults *faults = nullptr) const
    {
        QString line(m_length, Qt::Uninitialized);
        writeAt(line.data(), ctx, faults);
        return line;
    }

    // The record written at the end of `text`.
    void appendTo(QString &text, const Ctx &ctx, Faults *faults = nullptr) const
    {
        const qsizetype at = text.size();
        text.resize(at + m_length);
        writeAt(text.data() + at, ctx, faults);
    }

    // What writing would note or refuse, and the numeric fields that would hold other
    // than digits, by the same fields, without writing.
    void check(const Ctx &ctx, Faults &faults) const
    {
        for (const Field<Ctx> &f : m_fields) {
            if (!f.value)
                continue;
            QString value = f.value(ctx);
            checkValue(f.shape, value, m_prepare, faults);
        }
    }

    // The text of the field named `name` in a record of this kind; empty past the line's
    // end or for a name the table lacks.
    FieldText textOf(const rtl::TextLine &line, std::string_view name) const
    {
        for (const Field<Ctx> &f : m_fields)
            if (f.shape.name && name == f.shape.name)
                return slice(line, f.shape.from, f.shape.to);
        return {};
    }

private:
    void writeAt(QChar *record, const Ctx &ctx, Faults *faults) const
    {
        for (const Field<Ctx> &f : m_fields) {
            QChar *span = record + (f.shape.from - 1);
            if (f.value) {
                QString value = f.value(ctx);
                writeValue(span, f.shape, value, m_prepare, faults);
            } else {
                writeFixed(span, f.shape);
            }
        }
    }

    const char *m_name;
    int m_length;
    std::span<const Field<Ctx>> m_fields;
    Prepare m_prepare;
};

} // namespace quira::records
