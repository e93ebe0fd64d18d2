#pragma once
// Counts the heap allocations of this test program while counting is on (AllocationCounter.cpp
// replaces the global operator new).
namespace LoopAllocations {

void StartCounting();
// Stops counting and returns the allocations made since StartCounting.
long StopCounting();

} // namespace LoopAllocations
