#pragma once
// What the UI asks the rasteriser to fill in the frame just drawn, read from the frame's Dear
// ImGui draw data (valid from the present until the next frame starts): draw calls (the window's
// UI renderer's own count, else ImGui's commands), triangles, and the pixels the triangles cover,
// with the part that samples a texture (text, raw images) and the part that blends. Overlaps count
// once per layer (of the opaque ones, drawn nearest first, not all are filled).
namespace Budgets {

struct UiFigures {
    double drawCalls = 0.0;
    double triangles = 0.0;
    double pixels = 0.0;
    double texturedPixels = 0.0;
    double blendedPixels = 0.0;
};

// Adds the last presented frame's figures times `share` (1 / frames for a mean).
void AddUiFigures(double share, UiFigures& out);

} // namespace Budgets
