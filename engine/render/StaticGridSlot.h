#pragma once
// Where a static mesh renderer sits in its scene's StaticRenderGrid.
#include <cstddef>
#include <cstdint>

namespace Engine {

struct StaticGridSlot {
    enum class State { None, Pending, Cell, Oversized };
    State state = State::None;
    int level = 0;
    std::int64_t cell = 0;
    std::size_t index = 0;
};

} // namespace Engine
