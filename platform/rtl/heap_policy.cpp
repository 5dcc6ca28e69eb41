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
    // Small blocks released join their free neighbours at once instead of waiting in
    // lists handed out last released first, which gave the next read's texts blocks far
    // from their titles (its reads ran at two thirds of the speed).
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace rtl
