/*
 * Replaces the global allocation operators with ones built on malloc and free, which add to a
 * shared atomic counter while a shared atomic flag is up. Allocations of other threads are counted
 * too, and releases leave the count alone. The array forms call the single forms, so each array
 * counts once.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
} // namespace

void* operator new(std::size_t size)
{
    if (g_counting) ++g_allocations;
    // A request for zero bytes asks malloc for one, because malloc(0) may return null and would
    // then throw here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The standard library's temporary buffers (stable sorts) take the nothrow form, so every pair
// ends in the free() below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace TestSupport::Allocations {

void StartCounting()
{
    // Clears the counter before raising the flag, so a count from another thread is not wiped.
    g_allocations = 0;
    g_counting = true;
}

long StopCounting()
{
    g_counting = false;
    return g_allocations.load();
}

} // namespace TestSupport::Allocations
