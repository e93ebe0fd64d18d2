#pragma once
// Immediate layout: sizes bottom-up, then positions top-down, of every layout group in the
// subtree of a rectangle (the rectangle itself included).
#include <glm/vec2.hpp>

namespace Engine::UI {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // What a layout group takes as this rectangle's preferred size (see LayoutGroup.h).
    static glm::vec2 PreferredSize(const RectTransform& rect);
};

} // namespace Engine::UI
