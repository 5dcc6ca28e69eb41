#include "platform/rtl/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ on the C library that has mallopt
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rtl {

void keepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreedHeap));
    mallopt(M_MMAP_THRESHOLD, int(kHeapBlockMapped));
#endif
}

} // namespace rtl
