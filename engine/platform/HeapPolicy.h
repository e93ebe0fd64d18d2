#pragma once
// How the process heap hands memory back. The C library's allocator, left alone, keeps what was
// freed: a large buffer freed once (a sound being rendered, a picture being painted) raises the
// size it serves from the heap instead of the system, so later large buffers stay resident after
// they are freed, and every thread that allocates gets a heap of its own that keeps its freed
// blocks. Apply, once, as early as the process starts, gives large blocks back to the system when
// they are freed and lets the threads share a few heaps. Where the C library has no such controls
// it does nothing.
namespace Engine {

class HeapPolicy {
public:
    // Blocks of at least this many bytes come from the system and go back to it when freed.
    static constexpr int kSystemBlockBytes = 128 * 1024;
    // The heaps the threads share (the main thread's counts as one).
    static constexpr int kHeaps = 2;

    static void Apply();
};

} // namespace Engine
