#pragma once
// What the reads of a query's current row answered, column by column. The checks, the
// amounts and the records each read the same columns of an item, and each read would
// decode the value and make a fresh text again; a column read again is answered from
// here, a copy of a text costing a reference, not an allocation.
//
// An answer is kept with the record it was read on and the value, as fetched, it was
// made from, and is given again only while the query's current record is that record
// and still holds that value as fetched. A record's number is never given to another
// record of the same data set, not even after it is closed, refreshed or opened again,
// and a record keeps its fetched values unchanged until it is edited, after which it is
// no longer "as fetched": a moved cursor, a reopened query and an edited, posted or
// reverted record are all read afresh.

#include "platform/db/fetched_record.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace quira::remittance {

class RowMemo {
public:
    struct Answers {
        std::optional<QString> text;
        std::optional<QDate> date;
        // The text last kept for the column, on an earlier record: once its readers let
        // it go, the column's next text is made in its storage rather than in fresh memory.
        QString spare;
    };

    // The answers kept for the column at `index` (of `columns`) on the record `record`
    // (its bookmark) of a query, whose value as fetched is `value`; emptied first when
    // they were read on another record or from another value. Nullptr for no record.
    [[gnu::always_inline]] Answers *at(std::uint64_t record, int index, int columns, const db::TFetchedValue &value)
    {
        if (record == 0 || index < 0)
            return nullptr;
        if (size_t(index) >= m_slots.size())
            m_slots.resize(size_t(std::max(index + 1, columns)));
        Slot &slot = m_slots[size_t(index)];
        if (slot.record != record || !same(slot.from, value)) {
            slot.record = record;
            slot.from = value;
            if (slot.answers.text) {
                slot.answers.spare = std::move(*slot.answers.text);
                slot.answers.text.reset();
            }
            slot.answers.date.reset();
        }
        return &slot.answers;
    }

private:
    static bool same(const db::TFetchedValue &a, const db::TFetchedValue &b)
    {
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
        case db::TFetchedValue::Integer: return a.integer == b.integer;
        case db::TFetchedValue::Float: return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
        case db::TFetchedValue::Text:
        case db::TFetchedValue::Blob: return a.bytes == b.bytes && a.length == b.length;
        default: return true;
        }
    }

    struct Slot {
        std::uint64_t record = 0;
        db::TFetchedValue from;
        Answers answers;
    };
    std::vector<Slot> m_slots;
};

} // namespace quira::remittance
