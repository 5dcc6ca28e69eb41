#pragma once
// An independent check of the FEBRABAN CNAB 240 frame of a file, written from the
// standard and sharing no code with the writers: line length, line ends and bytes,
// the order of the record types, the numbering of lots and detail records, and the
// counts and totals the trailers state.

#include <QByteArray>
#include <QStringList>
#include <utility>

namespace quira::remittance::testing {

struct FrameRules {
    // The lot trailer's total (24-41) is the sum of the payment values of the lot's
    // segments A (120-134), O (108-122), N (96-110) and, in slip lots, J (153-167).
    // Files whose bank states other sums (Itaú) are checked for structure and counts.
    bool lotTotals = true;
    // Where a bank writes the payment values and the lot total elsewhere.
    std::pair<int, int> amountA{120, 134};
    std::pair<int, int> amountJ{153, 167};
    std::pair<int, int> lotTotal{24, 41};
    // Every record of an item carries the item's number: a segment A, J, N or O starts
    // the next number, the others repeat it.
    bool sequencePerItem = false;
    // Itaú: a segment B, C, D, E, F, W or Z completes the A, J or N before it and repeats
    // its number; every other record, a J-52 too, takes the next one.
    bool complementsRepeat = false;
};

// HSBC: one sequence number an item, the amounts at 122-134 (A) and 155-167 (J), the
// lot total at 27-41.
FrameRules hsbcFrame();
// Itaú (SISPAG 086): every record of an item carries its number; its lots state totals
// of their own.
FrameRules sispagFrame();

// The faults found, one line each; empty for a sound file.
QStringList febrabanFrameFaults(const QByteArray &file, const FrameRules &rules = {});

} // namespace quira::remittance::testing
