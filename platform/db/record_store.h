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

// A fetched value as the engine gave it, kept compact until the record is touched.
struct Cell {
    union {
        qint64 i;
        double d;
    };
    quint32 offset;   // text or blob bytes, from the start of the row's byte area
    quint32 length;
    quint8 type;      // 0 Null, 1 integer, 2 float, 3 text, 4 blob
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

    // Fetched rows' cells and bytes, in large blocks.
    std::vector<std::unique_ptr<char[]>> blocks;
    size_t blockUsed = 0;
    size_t blockSize = 0;
    char *allocate(size_t size)
    {
        size = (size + 15) & ~size_t(15);
        if (blocks.empty() || blockUsed + size > blockSize) {
            blockSize = std::max(size, size_t(1) << 20);
            blocks.push_back(std::make_unique<char[]>(blockSize));
            blockUsed = 0;
        }
        char *p = blocks.back().get() + blockUsed;
        blockUsed += size;
        return p;
    }

    void clear()
    {
        rows.clear();
        blocks.clear();
        blockUsed = blockSize = 0;
        deleted.clear();
        allFetched = false;
        current = -1;
    }
    int count() const { return int(rows.size()); }
};

} // namespace db::detail
