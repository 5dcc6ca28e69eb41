#pragma once
// A record as the engine gave it, read column by column: the values of a record still as
// fetched lie packed in one area (an entry a column, then the columns' bytes one after
// another), and a reader that reads many columns of each record decodes them from there
// rather than through a field and a QVariant each time.

#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace db {

// A value as the engine gave it, on a record still as fetched: what a reader that
// converts it itself takes instead of a QVariant. The bytes are the record's own, valid
// until the data set moves or changes.
struct TFetchedValue {
    enum Kind : quint8 { Null, Integer, Float, Text, Blob };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    const char *bytes = nullptr;  // UTF-8 text or blob
    int length = 0;
};

namespace detail {

// Where one column's value lies in a packed record: its kind (0 Null, 1 integer, 2 float,
// 3 text, 4 blob) and bytes.
struct PackedSpan {
    const char *at;
    quint32 length;
    quint8 type;
};

// A packed integer, kept in the fewest of 1, 2, 4 or 8 bytes that hold it.
inline qint64 PackedInteger(const char *at, quint32 length)
{
    switch (length) {
    case 1: { qint8 v; std::memcpy(&v, at, 1); return v; }
    case 2: { qint16 v; std::memcpy(&v, at, 2); return v; }
    case 4: { qint32 v; std::memcpy(&v, at, 4); return v; }
    default: { qint64 v; std::memcpy(&v, at, 8); return v; }
    }
}

inline double PackedFloat(const char *at)
{
    double d;
    std::memcpy(&d, at, 8);
    return d;
}

// An entry holds where its column's bytes end and the column's kind (end << 3 | kind); a
// column starts where the one before it ends.
template <class Entry>
PackedSpan PackedSpanOf(const char *area, int count, int index)
{
    Entry end, start = 0;
    std::memcpy(&end, area + sizeof(Entry) * size_t(index), sizeof(Entry));
    if (index > 0)
        std::memcpy(&start, area + sizeof(Entry) * size_t(index - 1), sizeof(Entry));
    const quint32 from = quint32(start) >> 3;
    return {area + sizeof(Entry) * size_t(count) + from, (quint32(end) >> 3) - from, quint8(end & 7)};
}

inline void FetchedOf(const PackedSpan &s, TFetchedValue &value)
{
    switch (s.type) {
    case 1: value.kind = TFetchedValue::Integer; value.integer = PackedInteger(s.at, s.length); break;
    case 2: value.kind = TFetchedValue::Float; value.real = PackedFloat(s.at); break;
    case 3:
    case 4:
        value.kind = s.type == 3 ? TFetchedValue::Text : TFetchedValue::Blob;
        value.bytes = s.at;
        value.length = int(s.length);
        break;
    default: value.kind = TFetchedValue::Null; break;
    }
}

} // namespace detail

// The current record of a data set while it is as fetched (TDataSet::CurrentFetched),
// valid until the data set moves or changes.
struct TFetchedRecord {
    std::uint64_t id = 0;  // the record's bookmark
    const char *area = nullptr;
    int count = 0;         // columns fetched
    bool wide = false;     // entries of 32 bits rather than 16

    detail::PackedSpan span(int index) const
    {
        return wide ? detail::PackedSpanOf<quint32>(area, count, index)
                    : detail::PackedSpanOf<quint16>(area, count, index);
    }
    // What TField::Fetched gives for the field at `index`: a field beyond the fetched
    // columns reads as a Null.
    void value(int index, TFetchedValue &v) const
    {
        if (index >= count)
            v.kind = TFetchedValue::Null;
        else
            detail::FetchedOf(span(index), v);
    }
};

} // namespace db
