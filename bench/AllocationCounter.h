#pragma once
// Counts heap allocations made by the whole process (global operator new is replaced in
// AllocationCounter.cpp). Benchmarks read it around the measured work to report allocations.
#include <cstdint>

namespace Bench {

[[nodiscard]] std::uint64_t AllocationCount();

}  // namespace Bench
