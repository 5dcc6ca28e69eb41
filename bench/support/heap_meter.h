#pragma once
// What the heap holds while a benchmark runs: every malloc of the program (Qt's and
// SQLite's included) is counted while a mark is alive, so a run can tell the bytes it
// keeps and the most it held at once; outside a mark nothing is counted.
//
//   bench::HeapMark mark;          // the heap as it is now; the peak starts from here
//   run();
//   state.counters["pico_por_item"] = double(mark.peakGrowth()) / items;

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Bytes handed out by malloc and not yet freed, as counted while marks were alive: only
// its change across a mark means anything.
std::int64_t HeapInUse();
// The most HeapInUse() reached since the last ResetHeapPeak().
std::int64_t HeapPeak();
void ResetHeapPeak();
void BeginMetering();
void EndMetering();

class HeapMark {
public:
    HeapMark() : m_start((BeginMetering(), HeapInUse())) { ResetHeapPeak(); }
    ~HeapMark() { EndMetering(); }
    HeapMark(const HeapMark &) = delete;
    HeapMark &operator=(const HeapMark &) = delete;
    // What is held now beyond the mark.
    std::int64_t growth() const { return HeapInUse() - m_start; }
    // The most held beyond the mark since it was taken.
    std::int64_t peakGrowth() const { return HeapPeak() - m_start; }

private:
    std::int64_t m_start;
};

// The counters every memory-reporting benchmark shows: bytes kept and peak bytes per item.
inline void ReportHeap(benchmark::State &state, const HeapMark &mark, std::int64_t items, bool kept = true)
{
    if (kept)
        state.counters["retido_por_item"] = double(mark.growth()) / double(items);
    state.counters["pico_por_item"] = double(mark.peakGrowth()) / double(items);
}

// What one run kept and the most it held, for a benchmark that measures a run once and
// shows it on every report (the library calls a benchmark more than once).
struct HeapFigures {
    std::int64_t kept = 0;
    std::int64_t peak = 0;
};

template <typename Run>
HeapFigures MeasureHeap(Run &&run)
{
    const HeapMark mark;
    run();
    return {mark.growth(), mark.peakGrowth()};
}

inline void ReportHeap(benchmark::State &state, const HeapFigures &heap, std::int64_t items, bool kept = true)
{
    if (kept)
        state.counters["retido_por_item"] = double(heap.kept) / double(items);
    state.counters["pico_por_item"] = double(heap.peak) / double(items);
}

} // namespace bench
