#pragma once
// A record kind: its fields in position order, checked whole when the table is built
// (no gap, no overlap, a constant within its width, the record's length). A table
// declared constexpr that breaks one of these fails to compile; one built at run time
// throws std::logic_error.

#include "platform/records/field.h"
#include "platform/records/field_text.h"
#include "platform/records/fitting.h"
#include "platform/records/layout_check.h"

#include <QByteArray>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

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
    constexpr Prepare prepare() const { return m_prepare; }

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
    // than digits, by the same fields, without writing. A field that takes the first
    // characters of its value cannot fault, and its value is not read.
    void check(const Ctx &ctx, Faults &faults) const
    {
        QString &room = fieldScratch();
        QString returned;
        for (const Field<Ctx> &f : m_fields) {
            if (f.part) {
                checkPart(f, ctx, faults);
            } else if (f.value && f.shape.overflow != Overflow::TakeFirst
                       && !f.value.knownToFit(ctx, f.shape.width())) {
                QString &value = f.value.into(ctx, room, returned);
                checkValue(f.shape, value, m_prepare, faults);
            }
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
        QString &room = fieldScratch();
        QString returned;
        for (const Field<Ctx> &f : m_fields) {
            QChar *span = record + (f.shape.from - 1);
            if (f.part) {
                QString part;
                if (const Record *chosen = f.part(ctx))
                    part = chosen->write(ctx, faults);
                writePart(span, f.shape, part, faults);
            } else if (f.value) {
                QString &value = f.value.into(ctx, room, returned);
                writeValue(span, f.shape, value, m_prepare, faults);
            } else {
                writeFixed(span, f.shape);
            }
        }
    }

    static void checkPart(const Field<Ctx> &f, const Ctx &ctx, Faults &faults)
    {
        const Record *chosen = f.part(ctx);
        if (!chosen)
            return;
        chosen->check(ctx, faults);
        if (chosen->length() > f.shape.width())
            faults.push_back({f.shape.name ? QString::fromUtf8(f.shape.name) : QString(), f.shape.from, f.shape.to,
                              chosen->length()});
    }

    const char *m_name;
    int m_length;
    std::span<const Field<Ctx>> m_fields;
    Prepare m_prepare;
};

namespace detail {
template <class Ctx>
struct OwnedFields {
    std::vector<Field<Ctx>> ownedFields;
    QByteArray ownedName;  // a name made at run time (UTF-8)
};
} // namespace detail

// A record kind whose fields are put together at run time, from parts several kinds
// share; it keeps its fields, and is checked whole as any record is.
template <class Ctx>
class ComposedRecord : private detail::OwnedFields<Ctx>, public Record<Ctx> {
    using Owned = detail::OwnedFields<Ctx>;

public:
    ComposedRecord(const char *name, int length, std::vector<Field<Ctx>> fields, Prepare prepare = nullptr)
        : Owned{std::move(fields), {}}, Record<Ctx>(name, length, std::span<const Field<Ctx>>(Owned::ownedFields), prepare)
    {
    }
    // A kind named at run time (one of a family of tables a writer builds).
    ComposedRecord(const QString &name, int length, std::vector<Field<Ctx>> fields)
        : Owned{std::move(fields), name.toUtf8()},
          Record<Ctx>(Owned::ownedName.constData(), length, std::span<const Field<Ctx>>(Owned::ownedFields))
    {
    }
    ComposedRecord(const char *name, int length, std::initializer_list<Field<Ctx>> fields, Prepare prepare = nullptr)
        : ComposedRecord(name, length, std::vector<Field<Ctx>>(fields), prepare)
    {
    }
    // A part whose fields are stated in the positions `from` to `to` of the record it
    // stands in, as the manual prints them.
    ComposedRecord(const char *name, int from, int to, std::vector<Field<Ctx>> fields)
        : ComposedRecord(name, to - from + 1, movedBy(std::move(fields), 1 - from))
    {
    }
    ComposedRecord(ComposedRecord &&other) noexcept
        : Owned{std::move(other.Owned::ownedFields), std::move(other.Owned::ownedName)},
          Record<Ctx>(Owned::ownedName.isNull() ? other.name() : Owned::ownedName.constData(), other.length(),
                      std::span<const Field<Ctx>>(Owned::ownedFields), other.prepare())
    {
    }
    ComposedRecord(const ComposedRecord &) = delete;
    ComposedRecord &operator=(const ComposedRecord &) = delete;

private:
    static std::vector<Field<Ctx>> movedBy(std::vector<Field<Ctx>> fields, int offset)
    {
        for (Field<Ctx> &f : fields)
            f = f.moved(offset);
        return fields;
    }
};

// Field lists joined in order (a record made of shared parts).
template <class Ctx>
std::vector<Field<Ctx>> join(std::initializer_list<std::vector<Field<Ctx>>> parts)
{
    std::vector<Field<Ctx>> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace quira::records
