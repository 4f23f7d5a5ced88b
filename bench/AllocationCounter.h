#pragma once
// Counts heap allocations made by the whole process (global operator new is replaced in
// AllocationCounter.cpp). Benchmarks read it around the measured work to report allocations.
#include <cstdint>

namespace Bench {

[[nodiscard]] std::uint64_t AllocationCount();
// Those made by the calling thread only (a GL driver's worker threads allocate on their own).
[[nodiscard]] std::uint64_t ThreadAllocationCount();

}  // namespace Bench
