#include "platform/rtl/heap_policy.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on the C library that has mallopt
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// Under AddressSanitizer the heap is the sanitizer's: a block of that size would only be
// mapped, poisoned and held apart.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIRA_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUIRA_SANITIZED_HEAP 1
#endif
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(QUIRA_SANITIZED_HEAP)
#define QUIRA_HUGE_PAGED_HEAP 1
#endif

namespace rtl {

namespace {

#if defined(QUIRA_HUGE_PAGED_HEAP)
// The heap grows by kHugePagedHeap at once, without touching it (the block is taken and
// given back, and the freed top stays with the program), and the whole huge pages of
// that stretch are marked: each of their first touches then maps two megabytes instead
// of four kilobytes. Where the system gives no huge pages the mark does nothing.
void growHeapInHugePages()
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *volatile block = std::malloc(size_t(kHugePagedHeap));  // volatile: not left out as unused
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(block);
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = after & ~(kHugePage - 1);
    if (before != std::uintptr_t(-1) && to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}
#endif

} // namespace

void keepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreedHeap));
    mallopt(M_MMAP_THRESHOLD, int(kHeapBlockMapped));
    // Small blocks released join their free neighbours at once instead of waiting in
    // lists handed out last released first, which gave the next read's texts blocks far
    // from their titles (its reads ran at two thirds of the speed).
    mallopt(M_MXFAST, 0);
#if defined(QUIRA_HUGE_PAGED_HEAP)
    static const bool grown = (growHeapInHugePages(), true);
    (void)grown;
#endif
#endif
}

} // namespace rtl
