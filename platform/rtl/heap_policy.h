#pragma once
// How the program's heap hands memory back to the system. By default the C library gives
// the freed top of the heap back once it passes a threshold that it moves by itself (to
// twice the largest block it ever mapped apart), so whether a program's next large read
// finds the memory of the last one depends on the sizes of its blocks: a return of a
// hundred thousand titles, read after another, had every page (some hundred megabytes)
// zeroed by the system again, which cost as much as the read itself, while reads of ten
// thousand and of a million titles kept theirs. And the small blocks a read releases
// (its texts) were handed out again last released first, so the next read's texts lay
// far from their titles. And each page the heap touched for the first time was a fault of
// its own, which on a virtual machine costs far more than the page: a remittance of ten
// thousand items took some three thousand of them. Called once, at the start of a program.

namespace rtl {

// Freed heap up to this many bytes stays with the program for its next allocations; a
// block up to kHeapBlockMapped bytes comes from the heap, not a mapping of its own; a
// small block released joins its free neighbours. The first kHugePagedHeap bytes the heap
// grows by are asked of the system in huge pages (two megabytes a fault) where it has
// them; the first call does that, later ones only set the rest again.
inline constexpr long kKeptFreedHeap = 1L << 30;
inline constexpr long kHeapBlockMapped = 32L << 20;
inline constexpr long kHugePagedHeap = 30L << 20;
void keepFreedHeap();

} // namespace rtl
