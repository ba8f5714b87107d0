#pragma once
// Counts the program's operator new calls (every form), so a benchmark can report the heap
// allocations a frame makes. Linking AllocationCounter.cpp replaces the global operator new; the
// driver's C allocations are not counted.
#include <cstdint>

namespace orbix {

// Allocations through operator new since the program started.
uint64_t AllocationCount();

} // namespace orbix
