#pragma once
// Internal to engine/ui: draws procedural sprites with ImGui draw-list primitives. Boxes are in
// ImGui's coordinates (pixels, origin top left, y down).
#include <glm/vec4.hpp>

struct ImDrawList;
struct ImVec2;

namespace Engine::UI {

struct Sprite;

class SpritePainter {
public:
    // `tint` multiplies the sprite's colours (the image colour, button tint and panel alpha);
    // `unitScale` is pixels per canvas unit (corner radii, outlines).
    static void Draw(ImDrawList& list, const Sprite& sprite, const ImVec2& min, const ImVec2& max, glm::vec4 tint,
                     float unitScale);
};

} // namespace Engine::UI
