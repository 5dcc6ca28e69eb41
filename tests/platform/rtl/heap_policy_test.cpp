#include "platform/rtl/heap_policy.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Some 64 MiB (by default) in blocks of the size of a title's parts, every page written,
// listed in a block of half a megabyte (the size at which the library would map it apart).
std::vector<std::unique_ptr<char[]>> fill(int count = 1 << 16)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), i, 1000);
    }
    return blocks;
}

bool systemGivesHugePages()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

} // namespace

// A title and its text, in the order a reader makes them, released first to last; the
// second round's text of each title should lie beside that title again.
TEST(HeapPolicy, TextsOfTheNextReadLieBesideTheirTitles)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not the C library's";
#else
    rtl::keepFreedHeap();
    constexpr int kTitles = 20000;
    // The list keeps its room when it is emptied, as the title list does.
    std::vector<std::pair<std::unique_ptr<char[]>, std::unique_ptr<char[]>>> titles;
    titles.reserve(kTitles);
    const auto read = [&] {
        titles.clear();
        for (int i = 0; i < kTitles; ++i) {
            titles.emplace_back(new char[1000], nullptr);
            titles.back().second.reset(new char[40]);
        }
    };
    read();
    read();
    int apart = 0;
    for (const auto &[title, text] : titles)
        apart += std::abs(text.get() - title.get()) > 4096;
    EXPECT_LT(apart, kTitles / 100);
#endif
}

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

// 16 MiB of fresh heap written: some four thousand pages of four kilobytes, a fault each,
// or eight huge pages.
TEST(HeapPolicy, FreshHeapComesInHugePagesWhereTheSystemHasThem)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not the C library's";
#else
    if (!systemGivesHugePages())
        GTEST_SKIP() << "the system gives no huge pages";
    rtl::keepFreedHeap();
    const long before = pageFaults();
    const auto blocks = fill(1 << 14);
    EXPECT_LT(pageFaults() - before, 1000);
#endif
}
