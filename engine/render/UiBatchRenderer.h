#pragma once
// Internal to the window renderer (includes OpenGL): draws the frame's Dear ImGui draw data, the
// UI, over the scene in the bound framebuffer. Runs once a frame at present, on the main thread
// with the window's context current.
//
// Commands under the solid-fill id (engine/ui/UiFill.h) are filled with their vertex colour alone;
// the others sample their texture (the font atlas, a raw image's texture). Solid triangles whose
// three corners are fully opaque are drawn first, front to back, without blending, writing depth
// (each vertex's depth is its place in the drawing order, later nearer); then everything else in
// ImGui's order, blended and depth-tested against them, where commands that do not overlap what
// lies between them are drawn together. The picture is the painter's order pixel for pixel, but a
// pixel an opaque shape covers is neither blended nor filled again beneath it.
//
// Each draw list is uploaded once a frame into buffers that keep their storage; the index lists
// are rebuilt into vectors that keep theirs (no allocation once the UI has been seen). The GL
// state it changes is put back as the scene's passes leave it.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/render/GlProgram.h"
#include "engine/ui/UiFill.h"

namespace Engine {

class UiBatchRenderer {
public:
    UiBatchRenderer() = default;
    ~UiBatchRenderer();
    UiBatchRenderer(const UiBatchRenderer&) = delete;
    UiBatchRenderer& operator=(const UiBatchRenderer&) = delete;

    // Needs the current ImGui context. Logs and returns false when the programs do not build.
    bool Start();
    void Stop();
    // Uploads the fonts' atlas (baked here if it is not yet), coverage only, names it the fonts'
    // texture and frees its CPU pixels. Once after Start, before the first Draw.
    void UploadFonts();
    void Draw(const ImDrawData& data);

private:
    struct Fill {
        GlProgram program;
        GLint scaleOffset = -1;
        GLint depthOrder = -1;
    };
    // A stretch of an index list drawn under one command's clip rectangle (and texture).
    struct Run {
        const ImDrawCmd* command;
        GLsizei first;
        GLsizei count;
    };
    // One command's triangles that are not opaque: where they lie in rest_, the box they cover
    // (ImGui's pixels: min x, min y, max x, max y) and the draw they join.
    struct Piece {
        const ImDrawCmd* command;
        GLsizei first;
        GLsizei count;
        ImVec4 box;
        int batch;
    };

    bool BuildPrograms();
    void Sort(const ImDrawList& list);
    void Split(const ImDrawList& list);
    void Batch();
    void DrawOpaque(const ImDrawData& data, int framebufferHeight);
    void DrawInOrder(const ImDrawData& data, int framebufferHeight);
    void Clip(const ImDrawData& data, const ImDrawCmd& command, int framebufferHeight) const;
    void Use(const Fill& fill);

    Fill solid_;
    Fill textured_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint fontTexture_ = 0;
    bool hasDepth_ = false;
    bool started_ = false;

    // This frame's transforms, set on a program when it is bound: ImGui's pixels (y down) to clip
    // space (scale xy, offset zw), and a vertex's place in the order to depth (first, step).
    float scaleOffset_[4] = {0, 0, 0, 0};
    float depthOrder_[2] = {0, 0};
    const Fill* bound_ = nullptr;
    UI::UiFillFigures figures_;

    // The list being drawn, sorted: the rest in as few draws as keep the order where it shows,
    // then the opaque triangles nearest first.
    std::vector<std::uint32_t> indices_;
    std::vector<Run> orderedRuns_;
    std::vector<Run> opaqueRuns_;
    std::vector<std::uint32_t> opaque_;
    std::vector<std::uint32_t> rest_;
    std::vector<Piece> pieces_;
};

} // namespace Engine
