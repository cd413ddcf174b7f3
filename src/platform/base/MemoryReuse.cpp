#include "platform/base/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace upshot {

void ReuseFreedMemory() {
#if defined(__GLIBC__)
    // By default a block from 128 KiB up (the threshold grows with use) is mapped on its own and
    // returned on free. A block up to 32 MiB now comes from the heap, and the heap keeps up to
    // 256 MiB free at its top before giving memory back: the start screen's largest picture is
    // about 10 MiB.
    constexpr int kMiB = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);  // the most it takes on a 64-bit system
    mallopt(M_TRIM_THRESHOLD, 256 * kMiB);
#endif
}

}  // namespace upshot
