#include "engine/platform/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KICK_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KICK_OWN_ALLOCATOR 1
#endif
#endif

namespace Engine {
namespace {

#if defined(__GLIBC__) && !defined(KICK_OWN_ALLOCATOR)
std::size_t SystemBlockBytes() { return mallinfo2().hblkhd; }

// A block from `bytes` of touched memory, freed when it goes.
std::unique_ptr<char, decltype(&std::free)> Block(std::size_t bytes)
{
    auto* memory = static_cast<char*>(std::malloc(bytes));
    std::memset(memory, 1, bytes);
    return {memory, &std::free};
}
#endif

// Left alone, the allocator would serve blocks up to the size of the largest one freed from its
// heap, where they stay resident after they are freed.
TEST(HeapPolicy, LargeBlocksGoBackToTheSystemAfterALargerOneWasFreed)
{
#if defined(__GLIBC__) && !defined(KICK_OWN_ALLOCATOR)
    HeapPolicy::Apply();
    Block(24u << 20).reset();
    const std::size_t before = SystemBlockBytes();
    {
        auto picture = Block(2u << 20);
        EXPECT_GE(SystemBlockBytes(), before + (2u << 20)) << "a 2 MiB block is the system's";
    }
    EXPECT_EQ(SystemBlockBytes(), before) << "and goes back when freed";
    auto small = Block(HeapPolicy::kSystemBlockBytes / 4);
    EXPECT_EQ(SystemBlockBytes(), before) << "small blocks stay in the heap";
#else
    GTEST_SKIP() << "the C library's allocator is not in use";
#endif
}

} // namespace
} // namespace Engine
