#pragma once
// How the UI's draw commands ask to be filled, shared by the painter and the window's UI renderer.
// The painter draws its vector shapes under the texture id kSolidFill: the renderer fills those
// pixels with the vertex colour alone and reads no texture (a software rasteriser pays for every
// texel it reads). Text keeps the font atlas and raw images their own textures.
#include <cstdint>

namespace Engine::UI {

inline constexpr std::uintptr_t kSolidFill = ~std::uintptr_t{0};

// What the window's UI renderer drew in its last frame, for benchmarks: while it runs, the ImGui
// context's renderer user data (ImGui::GetIO().BackendRendererUserData) points at one.
struct UiFillFigures {
    int drawCalls = 0;
    int opaqueTriangles = 0; // drawn nearest first, without blending
    int blendedTriangles = 0;
};

} // namespace Engine::UI
