/*
 * Draws ImGui's draw data with OpenGL in few draw calls and with little overdraw. Start must
 * succeed before Draw does anything; Stop undoes it. For each draw list, Split parts the fully
 * opaque solid triangles from the rest, Batch merges the rest into runs, and Sort lays both out in
 * one index list. DrawOpaque then fills the opaque runs front to back with depth writes, and
 * DrawInOrder blends the others, tested against that depth. Only indices are reordered, not
 * vertices, because a vertex's number is its depth.
 */
#include "engine/render/UiBatchRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cfloat>
#include <cstdint>
#include <string>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/ui/UiFill.h"

namespace Engine {
namespace {

// ImGui's pixels (origin top left, y down) to clip space: scaleOffset.xy * p + scaleOffset.zw. The
// depth is the vertex's place in the drawing order: depthOrder.x - depthOrder.y * gl_VertexID,
// later vertices nearer.
// One vertex program for both fills, after a "#version" line; the textured one defines TEXTURED.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec4 scaleOffset;
uniform vec2 depthOrder;
#ifdef TEXTURED
out vec2 fragUv;
#endif
out vec4 fragColour;
void main()
{
#ifdef TEXTURED
    fragUv = uv;
#endif
    fragColour = colour;
    float depth = depthOrder.x - depthOrder.y * float(gl_VertexID);
    gl_Position = vec4(position * scaleOffset.xy + scaleOffset.zw, depth * 2.0 - 1.0, 1.0);
}
)";

constexpr const char* kSolidFragment = R"(#version 330 core
in vec4 fragColour;
out vec4 outColour;
void main() { outColour = fragColour; }
)";

constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColour;
uniform sampler2D image;
out vec4 outColour;
void main() { outColour = fragColour * texture(image, fragUv); }
)";

bool SameClip(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The boxes hold the minimum in x, y and the maximum in z, w. Sharing an edge is no overlap: a box
// ending at x = 10 and one starting there may swap order.
bool Overlap(const ImVec4& a, const ImVec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

bool IsSolid(ImTextureID id) { return reinterpret_cast<std::uintptr_t>(id) == UI::kSolidFill; }

GLuint TextureName(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }

// Depth bits of the window's framebuffer: the opaque shapes' order is kept in it.
GLint DepthBits()
{
    // GL_DEPTH names the depth of the default framebuffer, so framebuffer 0 is bound first, and it
    // stays bound. If the query fails, bits keeps its 0 and the UI draws without depth.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits;
}

} // namespace

UiBatchRenderer::~UiBatchRenderer() { Stop(); }

bool UiBatchRenderer::Start()
{
    if (started_) return true;
    if (!BuildPrograms()) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    // The attribute pointers below capture the buffer bound here, and the vertex array remembers
    // the index buffer too. The GL_ARRAY_BUFFER binding itself is not part of it, so Draw binds
    // that again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetof(ImDrawVert, pos))));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetof(ImDrawVert, uv))));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetof(ImDrawVert, col))));
    glBindVertexArray(0);
    hasDepth_ = DepthBits() > 0;
    if (!hasDepth_) Log::Info("The window has no depth buffer: the UI blends every pixel it fills");
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "kick_ui_batch";
    // Tells ImGui that commands may carry a vertex offset, which lets a list with 16-bit indices
    // go past 65536 vertices. Split honours it by adding VtxOffset to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // ImGui gets a pointer to a member, so this object must stay at its address until Stop clears
    // it.
    io.BackendRendererUserData = &figures_;
    started_ = true;
    return true;
}

void UiBatchRenderer::Stop()
{
    if (!started_) return;
    started_ = false;
    // Names from a context that is gone must not be deleted in another one; the fields are zeroed
    // either way.
    if (GlContextGeneration::Alive(GlContextGeneration::Current())) {
        glDeleteTextures(1, &fontTexture_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteVertexArrays(1, &vao_);
    }
    fontTexture_ = indexBuffer_ = vertexBuffer_ = vao_ = 0;
    if (ImGui::GetCurrentContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->SetTexID(nullptr);
        io.BackendRendererName = nullptr;
        if (io.BackendRendererUserData == &figures_) io.BackendRendererUserData = nullptr;
        io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    }
}

bool UiBatchRenderer::BuildPrograms()
{
    const std::string solidVertex = std::string("#version 330 core\n") + kVertex;
    const std::string texturedVertex = std::string("#version 330 core\n#define TEXTURED\n") + kVertex;
    if (!solid_.program.Build("ui solid", solidVertex.c_str(), kSolidFragment) ||
        !textured_.program.Build("ui textured", texturedVertex.c_str(), kTexturedFragment))
        return false;
    for (Fill* fill : {&solid_, &textured_}) {
        fill->scaleOffset = fill->program.Uniform("scaleOffset");
        fill->depthOrder = fill->program.Uniform("depthOrder");
    }
    // A uniform is set on the program in use. Unit 0 matches the glActiveTexture call in Draw, so
    // setting it once is enough.
    textured_.program.Use();
    GlProgram::Set(textured_.program.Uniform("image"), 0);
    glUseProgram(0);
    return true;
}

// The atlas is coverage only: one byte a texel, read as white with that alpha.
void UiBatchRenderer::UploadFonts()
{
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The single channel arrives as alpha and the colour as 1, so the textured shader's product is
    // the vertex colour with its alpha scaled by the coverage.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Rows are packed one byte a texel; with the default alignment of 4, a width that is not a
    // multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
    io.Fonts->ClearTexData(); // a later Start bakes them again from the fonts the atlas keeps
}

void UiBatchRenderer::Draw(const ImDrawData& data)
{
    if (!started_ || data.CmdListsCount == 0) return;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // Leaving here also keeps the divisions by DisplaySize below away from zero; the figures of
    // the last drawn frame then stay.
    if (width <= 0 || height <= 0) return;
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
    glViewport(0, 0, width, height);
    // Sort reverses the opaque indices and with them the winding of those triangles, so culling
    // could drop shapes.
    glDisable(GL_CULL_FACE);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // For a display of 800 by 600 at position 0, x = 0 maps to -1 and x = 800 to 1, while y = 0
    // maps to 1 and y = 600 to -1. A display at x = 100 gets an offset of -1.25, so its left edge
    // still lands on -1.
    scaleOffset_[0] = 2.0f / data.DisplaySize.x;
    scaleOffset_[1] = -2.0f / data.DisplaySize.y;
    scaleOffset_[2] = -1.0f - data.DisplayPos.x * scaleOffset_[0];
    scaleOffset_[3] = 1.0f - data.DisplayPos.y * scaleOffset_[1];
    figures_ = {};

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        if (list.VtxBuffer.Size == 0 || list.IdxBuffer.Size == 0) continue;
        // The runs and pieces made here point at the list's own commands, so they are valid only
        // while this draw data lives.
        Sort(list);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                     indices_.data(), GL_STREAM_DRAW);
        // Keeps the depths strictly between 0 and 1: with 3 vertices step is 0.25 and they are
        // 0.75, 0.5 and 0.25, so even the first vertex is nearer than a cleared depth of 1.
        const float step = 1.0f / static_cast<float>(list.VtxBuffer.Size + 1);
        depthOrder_[0] = 1.0f - step;
        depthOrder_[1] = step;
        // depthOrder_ is new for this list, so the next Use must send the uniforms even if the
        // program stays the same.
        bound_ = nullptr;
        DrawOpaque(data, height);
        DrawInOrder(data, height);
        figures_.drawCalls += static_cast<int>(opaqueRuns_.size() + orderedRuns_.size());
        figures_.opaqueTriangles += static_cast<int>(opaque_.size() / 3);
        figures_.blendedTriangles += static_cast<int>(rest_.size() / 3);
    }

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (cullFace) glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    bound_ = nullptr;
}

void UiBatchRenderer::Sort(const ImDrawList& list)
{
    Split(list);
    Batch();
    // Nearest first, so what a later shape covers fails the depth test instead of being filled.
    std::reverse(opaque_.begin(), opaque_.end());
    // Batch has already filled indices_ with the blended runs, so the opaque part starts at base.
    // The reversal mirrors each run within it: of 9 indices, a run of 3 at 0 moves to 6, and a run
    // of 6 at 3 moves to 0.
    const auto total = static_cast<GLsizei>(opaque_.size());
    const auto base = static_cast<GLsizei>(indices_.size());
    std::reverse(opaqueRuns_.begin(), opaqueRuns_.end());
    for (Run& run : opaqueRuns_) run.first = base + total - run.first - run.count;
    indices_.insert(indices_.end(), opaque_.begin(), opaque_.end());
}

// The opaque solid triangles go to opaque_, in runs of one clip rectangle; the others to rest_,
// a piece a command, with the box they cover.
void UiBatchRenderer::Split(const ImDrawList& list)
{
    rest_.clear();
    opaque_.clear();
    pieces_.clear();
    opaqueRuns_.clear();
    const ImDrawVert* vertices = list.VtxBuffer.Data;
    const auto opaque = [vertices](std::uint32_t i) {
        return ((vertices[i].col >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu;
    };
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback) continue; // the UI draws no callbacks
        // Without depth bits nothing can be ordered by depth, so all triangles go to rest_ and are
        // blended.
        const bool solid = hasDepth_ && IsSolid(command.GetTexID());
        const std::size_t restStart = rest_.size();
        const std::size_t opaqueStart = opaque_.size();
        ImVec4 box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
        const ImDrawIdx* source = list.IdxBuffer.Data + command.IdxOffset;
        for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
            // Widened to 32 bits and made absolute in the list's vertex buffer, because this
            // number becomes gl_VertexID and thus the depth.
            const std::uint32_t corners[3] = {command.VtxOffset + source[i], command.VtxOffset + source[i + 1],
                                              command.VtxOffset + source[i + 2]};
            // A triangle may hide what lies below only if all three corners have alpha 255; one
            // translucent corner sends it to the blended ones.
            const bool hides = solid && opaque(corners[0]) && opaque(corners[1]) && opaque(corners[2]);
            for (const std::uint32_t corner : corners) {
                (hides ? opaque_ : rest_).push_back(corner);
                if (hides) continue;
                const ImVec2 p = vertices[corner].pos;
                box = ImVec4(std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y));
            }
        }
        if (rest_.size() > restStart)
            pieces_.push_back(
                {&command, static_cast<GLsizei>(restStart), static_cast<GLsizei>(rest_.size() - restStart), box, -1});
        if (opaque_.size() == opaqueStart) continue;
        const auto count = static_cast<GLsizei>(opaque_.size() - opaqueStart);
        // Opaque indices of successive commands lie next to each other in opaque_, so a run with
        // the same clip rectangle can simply grow. Commands that added none were skipped above and
        // do not break it.
        Run* last = opaqueRuns_.empty() ? nullptr : &opaqueRuns_.back();
        if (last && SameClip(last->command->ClipRect, command.ClipRect))
            last->count += count;
        else
            opaqueRuns_.push_back({&command, static_cast<GLsizei>(opaqueStart), count});
    }
}

// Gathers the pieces into as few draws as keep the picture: a piece joins the latest draw of its
// texture and clip rectangle when nothing drawn after that draw overlaps it (text and shapes that
// do not touch may go in either order); the draws are written to indices_ in order.
void UiBatchRenderer::Batch()
{
    indices_.clear();
    orderedRuns_.clear();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Piece& piece = pieces_[i];
        int target = -1;
        for (int b = static_cast<int>(orderedRuns_.size()) - 1; b >= 0 && target < 0; --b) {
            const ImDrawCmd& joined = *orderedRuns_[static_cast<std::size_t>(b)].command;
            if (joined.GetTexID() == piece.command->GetTexID() && SameClip(joined.ClipRect, piece.command->ClipRect))
                target = b;
        }
        // Joining moves the piece ahead of the runs after target, so no piece already in one of
        // those may overlap it. Text, shape, text make two draws if the second text is clear of
        // the shape, else three. The work grows with the square of the piece count.
        for (std::size_t j = 0; j < i && target >= 0; ++j)
            if (pieces_[j].batch > target && Overlap(pieces_[j].box, piece.box)) target = -1;
        if (target < 0) {
            target = static_cast<int>(orderedRuns_.size());
            orderedRuns_.push_back({piece.command, 0, 0});
        }
        piece.batch = target;
    }
    for (std::size_t b = 0; b < orderedRuns_.size(); ++b) {
        Run& run = orderedRuns_[b];
        run.first = static_cast<GLsizei>(indices_.size());
        // Pieces are walked in drawing order, so overlapping ones within a run keep theirs.
        for (const Piece& piece : pieces_)
            if (piece.batch == static_cast<int>(b))
                indices_.insert(indices_.end(), rest_.begin() + piece.first, rest_.begin() + piece.first + piece.count);
        run.count = static_cast<GLsizei>(indices_.size()) - run.first;
    }
}

void UiBatchRenderer::DrawOpaque(const ImDrawData& data, int framebufferHeight)
{
    // Without opaque shapes nothing clears the depth buffer, and testing against values left in it
    // could cut holes in the UI.
    if (opaqueRuns_.empty()) {
        glDisable(GL_DEPTH_TEST);
        return;
    }
    glDisable(GL_SCISSOR_TEST); // the clear reaches the whole window
    // Vertex numbers restart with each list, so depths left by an earlier list would wrongly hide
    // this one. glClear obeys the depth mask, which an earlier list may have left off, so the mask
    // is set first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    Use(solid_);
    for (const Run& run : opaqueRuns_) {
        Clip(data, *run.command, framebufferHeight);
        glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) * sizeof(std::uint32_t)));
    }
    glDepthMask(GL_FALSE); // what follows is tested against the opaque shapes, and hides nothing
}

void UiBatchRenderer::DrawInOrder(const ImDrawData& data, int framebufferHeight)
{
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    ImTextureID boundTexture = nullptr;
    for (const Run& run : orderedRuns_) {
        const ImDrawCmd& command = *run.command;
        Clip(data, command, framebufferHeight);
        const ImTextureID texture = command.GetTexID();
        if (IsSolid(texture)) {
            Use(solid_);
        } else {
            Use(textured_);
            if (texture != boundTexture) glBindTexture(GL_TEXTURE_2D, TextureName(texture));
            boundTexture = texture;
        }
        glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) * sizeof(std::uint32_t)));
    }
}

void UiBatchRenderer::Clip(const ImDrawData& data, const ImDrawCmd& command, int framebufferHeight) const
{
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const float x0 = std::max(0.0f, (command.ClipRect.x - origin.x) * scale.x);
    const float y0 = std::max(0.0f, (command.ClipRect.y - origin.y) * scale.y);
    // At least x0, since glScissor rejects a negative width or height and would leave the former
    // rectangle in place.
    const float x1 = std::max(x0, (command.ClipRect.z - origin.x) * scale.x);
    const float y1 = std::max(y0, (command.ClipRect.w - origin.y) * scale.y);
    // ImGui measures y down from the top, glScissor up from the bottom: with a height of 600, a
    // clip from y = 100 to 200 starts at 400 and is 100 high.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
              static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
}

void UiBatchRenderer::Use(const Fill& fill)
{
    if (bound_ == &fill) return;
    fill.program.Use();
    // Uniform values belong to their program, so both are sent again whenever the program changes.
    glUniform4fv(fill.scaleOffset, 1, scaleOffset_);
    glUniform2fv(fill.depthOrder, 1, depthOrder_);
    bound_ = &fill;
}

} // namespace Engine
