#pragma once
// Declarative record layouts: each field is a start, a width, a fill kind and a source.
// A table is checked once for gaps and overlaps; building a record never changes its
// length: a value that does not fit is reported as an overflow and cut.

#include "src/remittance/row.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace quira::remittance {

enum class Fill {
    Zeros,   // numeric: zeros on the left
    Blanks,  // alphanumeric: blanks on the right
    Fixed,   // a constant of exactly the field's width
};

// Applied in this order: trim, digits / letters-and-digits, fold, upper, first n.
enum Transform : unsigned {
    None = 0,
    Trim = 1u << 0,
    Digits = 1u << 1,
    LettersDigits = 1u << 2,
    Fold = 1u << 3,
    Upper = 1u << 4,
    Cut = 1u << 5,  // "first n": the value is cut to the field's width before filling
    // Marks a field whose source never gives more than its width: cutting it changes
    // nothing, and the check of an item, which builds only what could overflow, skips it.
    NeverLonger = Cut,
};

// A value that did not fit its field.
struct Overflow {
    QString field;  // the source's name ("PIX_QRCODE")
    int start = 0;
    int width = 0;
    int length = 0;
};
using Overflows = std::vector<Overflow>;

// The value after its transforms, cut to the width, is checked where it stands: an item's
// check needs only the overflows, each noted with the field's name and place.
void checkField(QString &value, int width, Fill fill, unsigned transforms, const QString &name, int start,
                Overflows &overflows);
// Fills `value` into the `width` characters at `to` of a record already of its length, by
// `fill` after `transforms`; an overflow is noted (when `overflows` is given) and the value
// cut, so the width always holds. The value is fitted where it stands, so that its storage
// serves the next field.
void writeFitted(QChar *to, QString &value, int width, Fill fill, unsigned transforms, const QString &name,
                 int start, Overflows *overflows);
// The text a column field is read into: one a thread, reused from field to field.
QString &columnScratch();

template <class Ctx>
class RecordTable;

template <class Ctx>
struct Field {
    int start;
    int width;
    Fill fill;
    // None for a constant (its text is its name), a run of blanks or zeros, or a column.
    std::function<QString(const Ctx &)> source;
    unsigned transforms = None;
    QString name = {};  // names the value in an overflow message
    // A column named `name` of the row the record holds here (its item, its account's
    // parameters), read straight into the record.
    const Row *Ctx::*row = nullptr;
    // A part of the record whose fields the record chooses (nothing: blanks), written in
    // place; it has the field's width, or it is cut or filled to it as a value would be.
    std::function<const RecordTable<Ctx> *(const Ctx &)> part = {};
    // A value written into the reused text rather than returned as a fresh one.
    std::function<void(const Ctx &, QString &)> into = {};
    // The length of what `into` writes, told without writing it, and noting what writing
    // it would note; negative where it cannot be told so. While an item is checked a
    // value of a known length needs no more than that length, in a field without
    // transforms.
    std::function<int(const Ctx &)> length = {};
};

// A constant field.
template <class Ctx>
Field<Ctx> lit(int start, int width, const QString &text)
{
    return {start, width, Fill::Fixed, {}, None, text};
}
// A run of blanks.
template <class Ctx>
Field<Ctx> blanks(int start, int width)
{
    return {start, width, Fill::Blanks, {}, None, {}};
}
// A run of zeros.
template <class Ctx>
Field<Ctx> zeros(int start, int width)
{
    return {start, width, Fill::Zeros, {}, None, {}};
}

// Throws std::logic_error naming the first gap, overlap, bad constant or wrong total.
void verifyLayout(const QString &table, const std::vector<std::pair<int, int>> &spans,
                  const std::vector<QString> &constants, int recordLength);

// Field lists joined in order (a record made of shared parts).
template <class Ctx>
std::vector<Field<Ctx>> join(std::initializer_list<std::vector<Field<Ctx>>> parts)
{
    std::vector<Field<Ctx>> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

template <class Ctx>
class RecordTable {
public:
    RecordTable(QString name, int length, std::initializer_list<Field<Ctx>> fields)
        : RecordTable(std::move(name), length, std::vector<Field<Ctx>>(fields))
    {
    }
    RecordTable(QString name, int length, std::vector<Field<Ctx>> fields)
        : m_name(std::move(name)), m_length(length), m_fields(std::move(fields))
    {
        std::vector<std::pair<int, int>> spans;
        std::vector<QString> constants;
        for (const auto &f : m_fields) {
            spans.emplace_back(f.start, f.width);
            constants.push_back(f.fill == Fill::Fixed && f.name.size() != f.width
                                    ? QStringLiteral("%1@%2").arg(f.name).arg(f.start)
                                    : QString());
        }
        verifyLayout(m_name, spans, constants, m_length);
    }

    QString build(const Ctx &ctx, Overflows *overflows = nullptr) const
    {
        QString line(m_length, Qt::Uninitialized);
        writeTo(line.data(), ctx, overflows);
        return line;
    }

    // The record built at the end of `line`.
    void appendTo(QString &line, const Ctx &ctx, Overflows *overflows) const
    {
        const qsizetype at = line.size();
        line.resize(at + m_length);
        writeTo(line.data() + at, ctx, overflows);
    }

    // Only finds the values that would not fit: fields cut to their width, constants and
    // runs of blanks or zeros never overflow, so they are not built.
    void check(const Ctx &ctx, Overflows &overflows) const
    {
        for (const auto &f : m_fields) {
            if (f.fill == Fill::Fixed || (f.transforms & Cut))
                continue;
            if (f.part) {
                if (const RecordTable *part = f.part(ctx)) {
                    part->check(ctx, overflows);
                    if (part->length() > f.width)
                        overflows.push_back({f.name, f.start, f.width, part->length()});
                }
            } else if (f.row || f.into) {
                if (f.row && (ctx.*f.row)->plainTextWithin(f.name, f.width))
                    continue;
                if (f.length && f.transforms == None && measured(f, ctx, overflows))
                    continue;
                QString &value = reusedValue(f, ctx);
                checkField(value, f.width, f.fill, f.transforms, f.name, f.start, overflows);
            } else if (f.source) {
                QString value = f.source(ctx);
                checkField(value, f.width, f.fill, f.transforms, f.name, f.start, overflows);
            }
        }
    }

    const QString &name() const { return m_name; }
    int length() const { return m_length; }
    const std::vector<Field<Ctx>> &fields() const { return m_fields; }

private:
    // True when the field's value is told by its length, an overflow noted as building it
    // would note it.
    static bool measured(const Field<Ctx> &f, const Ctx &ctx, Overflows &overflows)
    {
        const int length = f.length(ctx);
        if (length < 0)
            return false;
        if (length > f.width)
            overflows.push_back({f.name, f.start, f.width, length});
        return true;
    }

    // The value of a column or of a source that writes it, in the reused text.
    static QString &reusedValue(const Field<Ctx> &f, const Ctx &ctx)
    {
        QString &value = columnScratch();
        if (f.row) {
            (ctx.*f.row)->textInto(f.name, value);
        } else {
            value.resize(0);
            f.into(ctx, value);
        }
        return value;
    }

    // The fields over the record's `m_length` characters at `to`: the layout leaves no
    // gap, so each field writes its own span, and the record's length is taken once.
    void writeTo(QChar *to, const Ctx &ctx, Overflows *overflows) const
    {
        for (const auto &f : m_fields) {
            QChar *span = to + (f.start - 1);
            if (f.part) {
                writePart(span, f, ctx, overflows);
            } else if (f.row || f.into) {
                QString &value = reusedValue(f, ctx);
                writeFitted(span, value, f.width, f.fill, f.transforms, f.name, f.start, overflows);
            } else if (f.source) {
                QString value = f.source(ctx);
                writeFitted(span, value, f.width, f.fill, f.transforms, f.name, f.start, overflows);
            } else if (f.fill == Fill::Fixed) {
                // A constant is as wide as its field: the layout's check refuses any other.
                std::copy_n(f.name.constData(), f.width, span);
            } else {
                std::fill_n(span, f.width, QChar(f.fill == Fill::Zeros ? u'0' : u' '));
            }
        }
    }

    static void writePart(QChar *span, const Field<Ctx> &f, const Ctx &ctx, Overflows *overflows)
    {
        QString value;
        if (const RecordTable *part = f.part(ctx))
            value = part->build(ctx, overflows);
        // As a value is fitted: the numeric fill keeps the low-order end and fills on the
        // left, text keeps its start and fills on the right.
        writeFitted(span, value, f.width, f.fill, None, f.name, f.start, overflows);
    }

    QString m_name;
    int m_length;
    std::vector<Field<Ctx>> m_fields;
};

} // namespace quira::remittance
