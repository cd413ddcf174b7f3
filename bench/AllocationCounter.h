#pragma once
// Counts heap allocations made by the whole program (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per frame.
#include <cstdint>

namespace upshot::bench {

/// Allocations since the program started.
std::uint64_t AllocationCount();

}  // namespace upshot::bench
