#pragma once
// The CNAB 240 frame shared by the bank writers: one lot per pair of service type and
// launch form from the host's lot query, the items of each lot from the narrowed items
// query, and the counters and sums that feed the lot trailer, the file trailer and the
// file check.

#include "src/remittance/remittance_run.h"

#include <vector>

namespace quira::remittance::cnab240 {

// The records of one item, in order, and what the item adds to the sums.
struct ItemRecords {
    std::vector<QString> records;
    rtl::Currency lotAmount;   // added to the lot total
    rtl::Currency fileAmount;  // added to ValorTotalArquivo
    // The numbers in the lot the item took; one a record when not told (a record that
    // completes another may repeat its number).
    int sequences = -1;
};

// The lot's running values when its trailer is written.
struct LotTotals {
    double records = 0;  // header, details and the trailer itself
    rtl::Currency amount;
};

// Where a bank's file departs from the common walk of the lots.
struct LotFrame {
    // The lot header goes out with the lot's first item: a lot without items is its
    // trailer alone.
    bool lotHeaderWithFirstItem = false;
    // The file header goes out before the lots are read, also when there is none.
    bool fileHeaderFirst = false;
    // Every record of an item carries the item's number in the lot.
    bool sequencePerItem = false;
};

// The records of a CNAB 240 writer; the engine does the walking and the counting.
class Cnab240Layout {
public:
    virtual ~Cnab240Layout() = default;
    virtual LotFrame lotFrame() const { return {}; }
    virtual QString fileHeader(WriteContext &context) = 0;
    virtual QString lotHeader(WriteContext &context, const Lot &lot) = 0;
    // `firstSequence` is the sequence in the lot of the item's first record.
    virtual ItemRecords item(WriteContext &context, const Lot &lot, const Row &item,
                             int firstSequence) = 0;
    virtual QString lotTrailer(WriteContext &context, const Lot &lot, const LotTotals &totals) = 0;
    virtual QString fileTrailer(WriteContext &context, int lots) = 0;
};

// Steps 6 to 8 of a CNAB 240 run: file header with the first lot, every lot with its
// items, the file trailer.
void writeLots(Cnab240Layout &layout, WriteContext &context);

} // namespace quira::remittance::cnab240
