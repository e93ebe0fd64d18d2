#pragma once
// Counts the heap allocations of the test program while counting is on. AllocationCounter.cpp
// replaces the global operator new, so only tests that measure allocations link it (the
// kick_test_allocations library).
namespace TestSupport::Allocations {

// Starts counting from zero.
void StartCounting();
// Stops counting and returns the allocations made since StartCounting.
long StopCounting();

} // namespace TestSupport::Allocations

namespace LoopAllocations = TestSupport::Allocations;
