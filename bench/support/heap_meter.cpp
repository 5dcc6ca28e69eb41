// The allocator's entry points, replaced for the whole program: each forwards to the C
// library's own and keeps the count. Linked as object code so that the program itself
// defines them and every shared library's calls come here.

#include "bench/support/heap_meter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {

std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};
// Marks alive now. Only the change a mark sees is ever read, so outside one nothing is
// counted: the timed runs then pay no toll on each malloc and free.
std::atomic<int> g_marks{0};

inline bool metering() { return g_marks.load(std::memory_order_relaxed) > 0; }

inline void added(void *p)
{
    if (!p || !metering())
        return;
    const std::int64_t now = g_inUse.fetch_add(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed)
                             + std::int64_t(malloc_usable_size(p));
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

inline void removed(void *p)
{
    if (p && metering())
        g_inUse.fetch_sub(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    void *p = __libc_malloc(size);
    added(p);
    return p;
}

void free(void *p)
{
    removed(p);
    __libc_free(p);
}

void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    added(p);
    return p;
}

void *realloc(void *old, size_t size)
{
    const bool counted = metering();
    const std::int64_t before = old && counted ? std::int64_t(malloc_usable_size(old)) : 0;
    void *p = __libc_realloc(old, size);
    if (counted && (p || size == 0)) {
        g_inUse.fetch_sub(before, std::memory_order_relaxed);
        added(p);
    }
    return p;
}

void *memalign(size_t alignment, size_t size)
{
    void *p = __libc_memalign(alignment, size);
    added(p);
    return p;
}

void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    added(p);
    *out = p;
    return 0;
}

} // extern "C"

namespace bench {

std::int64_t HeapInUse() { return g_inUse.load(std::memory_order_relaxed); }
std::int64_t HeapPeak() { return g_peak.load(std::memory_order_relaxed); }
void ResetHeapPeak() { g_peak.store(HeapInUse(), std::memory_order_relaxed); }
void BeginMetering() { g_marks.fetch_add(1, std::memory_order_relaxed); }
void EndMetering() { g_marks.fetch_sub(1, std::memory_order_relaxed); }

} // namespace bench
