#include "platform/rtl/heap_policy.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Some 64 MiB in blocks of the size of a title's parts, every page written, listed in a
// block of half a megabyte (the size at which the library would map it apart).
std::vector<std::unique_ptr<char[]>> fill()
{
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(1 << 16);
    for (int i = 0; i < (1 << 16); ++i) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), i, 1000);
    }
    return blocks;
}

} // namespace

TEST(HeapPolicy, MemoryFreedByOneLargeReadServesTheNextWithoutTheSystem)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not the C library's";
#else
    rtl::keepFreedHeap();
    fill();  // a read's titles, released at once: the memory goes back to the heap
    const long before = pageFaults();
    const auto second = fill();
    // 64 MiB touched anew would be some 16 000 pages; kept, hardly any.
    EXPECT_LT(pageFaults() - before, 1000);
#endif
}
