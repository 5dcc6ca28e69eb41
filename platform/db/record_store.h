#pragma once
// The records a data set holds, with the update cache. Internal to platform/db.

#include "platform/db/dataset.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

namespace db::detail {

// A fetched value as the engine gave it, as read back from its record.
struct Cell {
    struct Bytes {
        quint32 offset;   // from the start of the record's area
        quint32 length;
    };
    union {
        qint64 i;
        double d;
        Bytes bytes;      // text or blob
    };
    quint8 type;          // 0 Null, 1 integer, 2 float, 3 text, 4 blob
};

QVariant CellValue(const Cell &cell, const char *bytes);

// A record as fetched, packed into one area: an entry a column, then the columns' bytes
// one after another. An entry holds where its column's bytes end and the column's kind
// (end << 3 | kind); a column starts where the one before it ends. Integers take the
// fewest of 1, 2, 4 or 8 bytes that hold them, floats 8, texts and blobs their bytes, a
// Null none. Entries take 16 bits while the bytes fit in 8 KiB, 32 bits beyond: a
// record of a wide query then costs a few bytes a column, not a cell each.
struct PackedRecord {
    const char *area = nullptr;
    int count = 0;
    bool wide = false;

    PackedSpan span(int index) const { return TFetchedRecord{0, area, count, wide}.span(index); }

    Cell cell(int index) const
    {
        const PackedSpan s = span(index);
        Cell c;
        c.i = 0;
        c.type = s.type;
        switch (s.type) {
        case 1: c.i = PackedInteger(s.at, s.length); break;
        case 2: c.d = PackedFloat(s.at); break;
        case 3:
        case 4: c.bytes = {quint32(s.at - area), s.length}; break;
        default: break;
        }
        return c;
    }
};

// The bytes an integer takes in a packed record: the fewest of 1, 2, 4 or 8 that hold it.
inline quint32 PackedIntegerLength(qint64 v)
{
    if (v >= INT8_MIN && v <= INT8_MAX)
        return 1;
    if (v >= INT16_MIN && v <= INT16_MAX)
        return 2;
    return v >= INT32_MIN && v <= INT32_MAX ? 4 : 8;
}

struct Record {
    std::uint64_t id = 0;
    std::unique_ptr<QVariantList> original;    // stored values before a cached modification
    TUpdateStatus status = usUnmodified;
    std::uint64_t changeSeq = 0;

    // Engine form, data fields then calculated.
    QVariantList &values()
    {
        if (compactBytes)
            materialize();
        return data;
    }
    QVariant value(int index) const
    {
        if (compactBytes)
            return index < compactCount ? CellValue(packed().cell(index), compactBytes) : QVariant();
        return index < data.size() ? data[index] : QVariant();
    }
    PackedRecord packed() const { return {compactBytes, compactCount, compactWide}; }

    // The packed area while the record is as fetched (or was posted in that form).
    const char *compactBytes = nullptr;
    int compactCount = 0;
    quint32 compactSize = 0;
    bool compactWide = false;
    int width = 0;
    QVariantList data;

private:
    void materialize()
    {
        QVariantList list;
        list.reserve(std::max(width, compactCount));
        const PackedRecord from = packed();
        for (int i = 0; i < compactCount; ++i)
            list.append(CellValue(from.cell(i), compactBytes));
        while (list.size() < width)
            list.append(QVariant());
        data = std::move(list);
        compactBytes = nullptr;
    }
};

struct DeletedRecord {
    std::unique_ptr<Record> record;
    int position = 0;
};

struct RecordStore {
    std::vector<std::unique_ptr<Record>> rows;
    std::vector<DeletedRecord> deleted;        // cached deletions, oldest first
    bool allFetched = false;
    int current = -1;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;

    // Fetched rows' cells and bytes, in blocks. Closed data sets hand their blocks back
    // to a pool, so reopening a large query does not make the system map fresh memory.
    static constexpr size_t kBlock = size_t(1) << 16;
    static std::vector<std::unique_ptr<char[]>> &pool()
    {
        thread_local std::vector<std::unique_ptr<char[]>> blocks;
        return blocks;
    }
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<std::unique_ptr<char[]>> bigBlocks;
    size_t blockUsed = kBlock;
    char *allocate(size_t size)
    {
        size = (size + 15) & ~size_t(15);
        if (size > kBlock) {
            bigBlocks.push_back(std::unique_ptr<char[]>(new char[size]));
            return bigBlocks.back().get();
        }
        if (blocks.empty() || blockUsed + size > kBlock)
            takeBlock();
        char *p = blocks.back().get() + blockUsed;
        blockUsed += size;
        return p;
    }
    // The free end of the current block, for an area written in place before its size is
    // known: a fresh block when fewer than `atLeast` bytes are left (null when no block
    // holds that many). What is written there is kept only once `keepTail` takes it.
    char *tail(size_t atLeast, size_t &room)
    {
        if (atLeast > kBlock) {
            room = 0;
            return nullptr;
        }
        if (blocks.empty() || blockUsed + atLeast > kBlock)
            takeBlock();
        room = kBlock - blockUsed;
        return blocks.back().get() + blockUsed;
    }
    void keepTail(size_t size) { blockUsed += (size + 15) & ~size_t(15); }
    void takeBlock()
    {
        auto &free = pool();
        if (free.empty()) {
            blocks.push_back(std::unique_ptr<char[]>(new char[kBlock]));
        } else {
            blocks.push_back(std::move(free.back()));
            free.pop_back();
        }
        blockUsed = 0;
    }

    void clear()
    {
        rows.clear();
        auto &free = pool();
        for (auto &b : blocks)
            if (free.size() < 2048)
                free.push_back(std::move(b));
        blocks.clear();
        bigBlocks.clear();
        blockUsed = kBlock;
        deleted.clear();
        allFetched = false;
        current = -1;
    }
    ~RecordStore() { clear(); }
    int count() const { return int(rows.size()); }
};

// Room for a record's entries while it is packed: on the stack for the rows of most
// queries.
class PackedEntries {
public:
    explicit PackedEntries(int count) : m_data(count > kLocal ? new quint32[size_t(count)] : nullptr) {}
    quint32 *data() { return m_data ? m_data.get() : m_local; }

private:
    static constexpr int kLocal = 128;
    quint32 m_local[kLocal];
    std::unique_ptr<quint32[]> m_data;
};

// Packs one record, value after value, into the store's blocks. The values' bytes go
// straight to the free end of the current block, where the area will lie when its
// entries take 16 bits; the entries are kept aside until the last value tells their
// width. Only a record that outgrows what is left of the block, or that takes 32-bit
// entries, is copied once more. Nothing is kept until `finish`.
//
// A row's columns are read from the engine between its writes: the writer hands its
// state to no call of its own, so that the compiler keeps it in registers across those.
class PackedWriter {
public:
    PackedWriter(RecordStore &store, int count, PackedEntries &entries)
        : m_store(store), m_count(count), m_entries(entries.data())
    {
        // A row's bytes mostly fit in a few hundred; a block with less left than that is
        // let go at once rather than spilt from.
        const size_t head = 2 * size_t(count);
        m_head = store.tail(head + 512, m_room);
        m_bytes = m_head ? m_head + head : nullptr;
        m_room = m_head ? m_room - head : 0;
    }
    ~PackedWriter() { delete[] m_spilled; }
    PackedWriter(const PackedWriter &) = delete;
    PackedWriter &operator=(const PackedWriter &) = delete;

    void null() { m_entries[m_index++] = quint32(m_end << 3); }
    void integer(qint64 v)
    {
        // Little-endian: the low bytes of the number are its first bytes.
        const quint32 length = PackedIntegerLength(v);
        std::memcpy(room(8), &v, 8);
        close(1, length);
    }
    void real(double d)
    {
        std::memcpy(room(8), &d, 8);
        close(2, 8);
    }
    // A text (type 3, UTF-8) or a blob (type 4).
    void bytes(quint8 type, const char *from, quint32 length)
    {
        copyBytes(room(length), from, length);
        close(type, length);
    }
    // Eight bytes of room, a Null for now, for a value known only once every row is
    // fetched (FillSlot).
    void slot()
    {
        std::memset(room(8), 0, 8);
        close(0, 8);
    }
    // Room for `length` bytes of a text or blob the caller writes itself.
    char *reserve(quint8 type, quint32 length)
    {
        char *at = room(length);
        close(type, length);
        return at;
    }
    // Makes the values written `record`'s area; false (the record untouched) when they are
    // too big for one area.
    bool finish(Record &record)
    {
        return keep(m_store, record, {m_head, m_bytes, m_end, m_entries, m_count, m_spilled != nullptr});
    }

private:
    struct Written {
        char *head;
        const char *bytes;
        size_t end;
        const quint32 *entries;
        int count;
        bool spilled;
    };
    struct Spilled {
        char *data;
        size_t size;
    };
    static bool keep(RecordStore &store, Record &record, const Written &written);
    // Memory of its own for bytes that outgrow what is left of the block: `old` (of
    // `oldSize`, or null) freed once the `end` bytes written so far are copied over.
    static Spilled spill(char *old, size_t oldSize, const char *bytes, size_t end, size_t needed);

    char *room(size_t length)
    {
        if (m_end + length > m_room) {
            const Spilled s = spill(m_spilled, m_room, m_bytes, m_end, m_end + length);
            m_spilled = m_bytes = s.data;
            m_room = s.size;
        }
        return m_bytes + m_end;
    }
    void close(quint8 type, quint32 length)
    {
        m_end += length;
        m_entries[m_index++] = quint32(m_end << 3) | type;
    }
    // Most texts of a row are short: they are copied without a call.
    static void copyBytes(char *to, const char *from, quint32 length)
    {
        if (length >= 8 && length <= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + length - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + length - 8, &b, 8);
        } else if (length >= 4 && length < 8) {
            std::uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + length - 4, 4);
            std::memcpy(to, &a, 4);
            std::memcpy(to + length - 4, &b, 4);
        } else if (length > 0 && length < 4) {
            to[0] = from[0];
            to[length / 2] = from[length / 2];
            to[length - 1] = from[length - 1];
        } else if (length > 16) {
            std::memcpy(to, from, length);
        }
    }

    RecordStore &m_store;
    int m_count;
    int m_index = 0;
    quint32 *m_entries;
    char *m_head;               // the block's free end, where a 16-bit area starts
    char *m_bytes;              // where the values' bytes go
    size_t m_room = 0;          // bytes m_bytes can take
    size_t m_end = 0;           // bytes written
    char *m_spilled = nullptr;  // memory of its own, once the block's end is outgrown
};

// Gives the column at `index` of a fetched record the value `value` (a Null, an integer
// or a float): in the slot PackedWriter::slot left for it when the record is packed, else
// in its list of values.
void FillSlot(Record &record, int index, const QVariant &value);

// Keeps a posted record's values packed in the store's blocks, as a fetched record's
// are; false (the record untouched) when a value would not come back from a cell as it is.
bool KeepCompact(RecordStore &store, Record &record, const QVariantList &values);

} // namespace db::detail

namespace db {

inline const detail::Record *TDataSet::fetchedRecord() const
{
    if (m_state != dsBrowse || m_calcTarget)
        return nullptr;
    const detail::RecordStore &store = *m_store;
    // A current record of -1 (none) is out of range as an unsigned number.
    if (size_t(unsigned(store.current)) >= store.rows.size())
        return nullptr;
    const detail::Record *rec = store.rows[size_t(store.current)].get();
    return rec->compactBytes ? rec : nullptr;
}

inline bool TDataSet::fetchedSpan(int index, detail::PackedSpan &span) const
{
    const detail::Record *rec = fetchedRecord();
    if (!rec)
        return false;
    // A field beyond the fetched columns reads as Null, as Record::value gives it.
    span = index < rec->compactCount ? rec->packed().span(index) : detail::PackedSpan{nullptr, 0, 0};
    return true;
}

} // namespace db
