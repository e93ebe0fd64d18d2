#pragma once
// Figures of the last drawn frame (benchmarks and the debug overlay read them).
#include <cstdint>

namespace Engine {

struct RenderStats {
    int cameras = 0;
    int consideredObjects = 0; // mesh renderers tested against a camera's frustum
    int visibleObjects = 0;
    int culledObjects = 0;
    int shadowCasters = 0;      // in the shadow map's box
    int shadowCastersDrawn = 0; // of them, those whose shadow can fall on a receiver in view
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int particles = 0;
    int glyphs = 0;
    int viewsOverKeptWorld = 0; // views whose still part was copied from an earlier frame
    int keptWorldRedrawn = 0;   // pixels of it drawn again where a moving shadow falls or fell
    int litVariantsBuilt = 0;   // lit programs this frame's draws had to build
    int litVariantsMissing = 0; // lit programs the scene's materials can need, still to be warmed
};

} // namespace Engine
