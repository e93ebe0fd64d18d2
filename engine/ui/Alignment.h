#pragma once
// Where content sits inside a rectangle: text in a label, children in a layout group.
#include <glm/vec2.hpp>

namespace Engine::UI {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// (0, 0) lower left ... (1, 1) upper right; x: left 0, centre 0.5, right 1; y: lower 0, upper 1.
inline glm::vec2 AlignmentFactors(Alignment a)
{
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

} // namespace Engine::UI
