#pragma once
// The records a data set holds, with the update cache. Internal to platform/db.

#include "platform/db/dataset.h"

#include <QVariantList>
#include <cstdint>
#include <memory>
#include <vector>

namespace db::detail {

struct Record {
    std::uint64_t id = 0;
    QVariantList values;                       // engine form, data fields then calculated
    std::unique_ptr<QVariantList> original;    // stored values before a cached modification
    TUpdateStatus status = usUnmodified;
    std::uint64_t changeSeq = 0;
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

    void clear()
    {
        rows.clear();
        deleted.clear();
        allFetched = false;
        current = -1;
    }
    int count() const { return int(rows.size()); }
};

} // namespace db::detail
