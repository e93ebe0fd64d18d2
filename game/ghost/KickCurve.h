#pragma once
// The side view of kicks: height over distance down the field, painted into a picture. The best
// kick is drawn first, faint, and this kick over it in a strong colour, both on one scale (the
// longer kick fills the width, the higher one three quarters of the height) over a grass line.
#include <glm/vec4.hpp>

namespace Engine {
class Image;
}

namespace Code::Game::Ghost {

struct GhostPath;

class KickCurve {
public:
    struct Look {
        glm::vec4 background{0.06f, 0.10f, 0.20f, 0.0f};
        glm::vec4 grass{0.35f, 0.70f, 0.30f, 1.0f};
        glm::vec4 kick{1.0f, 0.82f, 0.2f, 1.0f};
        glm::vec4 best{0.62f, 0.82f, 1.0f, 0.85f};
        int thickness = 5; // pixels
    };
    // Paints `kick` over `best` (either may be null or empty) into `picture`, which keeps its size.
    static void Paint(Engine::Image& picture, const GhostPath* kick, const GhostPath* best, const Look& look);
};

} // namespace Code::Game::Ghost
