#pragma once
// The records a data set holds, with the update cache. Internal to platform/db.

#include "platform/db/dataset.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace db::detail {

// A fetched value as the engine gave it, kept compact until the record is touched:
// sixteen bytes, whatever its kind.
struct Cell {
    struct Bytes {
        quint32 offset;   // from the start of the row's area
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

struct Record {
    std::uint64_t id = 0;
    std::unique_ptr<QVariantList> original;    // stored values before a cached modification
    TUpdateStatus status = usUnmodified;
    std::uint64_t changeSeq = 0;

    // Engine form, data fields then calculated.
    QVariantList &values()
    {
        if (compact)
            materialize();
        return data;
    }
    QVariant value(int index) const
    {
        if (compact)
            return index < compactCount ? CellValue(compact[index], compactBytes) : QVariant();
        return index < data.size() ? data[index] : QVariant();
    }

    const Cell *compact = nullptr;
    const char *compactBytes = nullptr;
    int compactCount = 0;
    quint32 compactSize = 0;   // cells and bytes together
    int width = 0;
    QVariantList data;

private:
    void materialize()
    {
        QVariantList list;
        list.reserve(std::max(width, compactCount));
        for (int i = 0; i < compactCount; ++i)
            list.append(CellValue(compact[i], compactBytes));
        while (list.size() < width)
            list.append(QVariant());
        data = std::move(list);
        compact = nullptr;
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
        if (blocks.empty() || blockUsed + size > kBlock) {
            auto &free = pool();
            if (free.empty()) {
                blocks.push_back(std::unique_ptr<char[]>(new char[kBlock]));
            } else {
                blocks.push_back(std::move(free.back()));
                free.pop_back();
            }
            blockUsed = 0;
        }
        char *p = blocks.back().get() + blockUsed;
        blockUsed += size;
        return p;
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

// Keeps a posted record's values as cells in the store's blocks, as a fetched record's
// are; false (the record untouched) when a value would not come back from a cell as it is.
bool KeepCompact(RecordStore &store, Record &record, const QVariantList &values);

} // namespace db::detail
