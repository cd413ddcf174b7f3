#pragma once
// How the process gets its large blocks of memory.

namespace upshot {

/// Freed large blocks (a decoded picture's strips, a texture's pixels, an opacity map's passes)
/// are kept by the allocator and handed out again, instead of each being fresh pages from the
/// system that fault in one by one as they are first written: the first frame makes and drops
/// tens of megabytes of them. Call once at the start.
void ReuseFreedMemory();

}  // namespace upshot
