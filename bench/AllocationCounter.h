#pragma once
// Counts heap allocations made by the whole program, libraries included (malloc, calloc and
// realloc are replaced in AllocationCounter.cpp), so a benchmark can report allocations per frame.
#include <cstdint>

namespace upshot::bench {

/// Allocations since the program started.
std::uint64_t AllocationCount();

}  // namespace upshot::bench
