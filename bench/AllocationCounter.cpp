/*
 * Replaces the global new and delete with malloc and free, adding one to a process-wide and a
 * per-thread count at each new. Deletes are not counted, so the numbers only rise and callers
 * compare two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
thread_local std::uint64_t tAllocations = 0;

void Count() {
    // Relaxed order is enough, as no other data depends on the count.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
}
}  // namespace

namespace Bench {
std::uint64_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
std::uint64_t ThreadAllocationCount() {
    return tAllocations;
}
}  // namespace Bench

void* operator new(std::size_t n) {
    Count();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
