/*
 * Puts one shared, growing counter in front of the program's heap requests, so a caller reads it
 * before and after a stretch of work and takes the difference.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counted at malloc itself, so the libraries' own allocations (Box2D's among them) count too;
// operator new goes through malloc. glibc's __libc_* entry points do the real work.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialised, so it is ready for allocations made by static constructors in other files.
std::atomic<std::uint64_t> gAllocations{0};
// Runs inside malloc, so it must not allocate itself; relaxed order is enough for a bare total.
void Count() { gAllocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

std::uint64_t upshot::bench::AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

extern "C" {
void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t size) {
    // malloc(0) may return null, which would read as out of memory here, so a size of 0 asks for 1
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// The new operators above take their memory from malloc, so each delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
