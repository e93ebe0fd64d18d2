#pragma once
// Internal to the window renderer (includes OpenGL): the still part of the screen's view, kept
// between frames. While the camera, the light, the settings and every static renderer in view stay
// as they were (the main menu: the footballer idles in front of a stadium that never moves), the
// static opaque renderers and the sky are not drawn again: their colour and depth are copied back
// from the last frame that drew them, and only the moving renderers are drawn over them.
//
// A moving caster's shadow falls on static receivers, so the screen rectangles where such a shadow
// can land (ShadowReach) are cleared and drawn again from the static renderers each frame: those of
// this frame's casters and those of the frame the picture was kept in, whose shadow it still holds.
// Anything else that changes the picture changes the key (the view, the viewport, the light and
// its shadow box, the environment, the quality, and each static renderer's mesh, level of detail,
// material, texture and place, shadow casters out of view included), and the next frame draws and
// keeps the picture again once the key has held for a frame (keeping costs a copy of the screen, so
// a view that changes every frame, the ball's flight, is simply drawn whole).
//
// Only the screen's view uses it, on a framebuffer without multisampling (a kept picture cannot be
// copied into one), and only when the view clears to the sky or a colour.
#include <array>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/PixelRect.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/ShadowReach.h"

namespace Engine {

class Light;
struct EnvironmentSettings;
struct RenderQuality;
struct ViewState;

class GlWorldCache {
public:
    // What a view's frame does with the kept picture.
    enum class Use {
        Off,  // draw everything (off-screen, multisampled, the copy failed once, or the key changed)
        Keep, // draw the static part, then keep it (the key held for a frame)
        Reuse // copy the kept picture back and redraw the rectangles
    };

    // At most this many rectangles are redrawn a frame: this frame's reach and the kept one's.
    static constexpr int kMaxRedrawn = 2;
    struct Redraw {
        int count = 0;
        std::array<PixelRect, kMaxRedrawn> rects{};
    };

    GlWorldCache() = default;
    GlWorldCache(const GlWorldCache&) = delete;
    GlWorldCache& operator=(const GlWorldCache&) = delete;
    ~GlWorldCache();

    // Sorts the view's opaque renderers into static and moving ones, works out the key and the
    // moving casters' reach, and says what this frame does. Call after the shadow map is drawn.
    Use Begin(const ViewState& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& casters,
              const EnvironmentSettings& env, const Light* sun, const RenderQuality& quality, float shadowTexel,
              bool screen);
    // After the static part and the sky are drawn into the screen (Use::Keep): keeps them.
    void Keep(glm::ivec2 size);
    // Use::Reuse: copies the kept colour and depth into the screen.
    void CopyBack(glm::ivec2 size);
    const std::vector<DrawItem>& StaticItems() const { return static_; }
    const std::vector<DrawItem>& MovingItems() const { return moving_; }
    // Use::Reuse: the rectangles to clear and redraw, and the static renderers that cross each one.
    const Redraw& Redrawn() const { return redraw_; }
    const std::vector<DrawItem>& StaticItemsIn(const PixelRect& rect);

private:
    // The key of the static part; equal keys draw equal pictures.
    static std::uint64_t KeyOf(const ViewState& view, const std::vector<DrawItem>& staticItems,
                               const std::vector<DrawItem>& casters, const EnvironmentSettings& env, const Light* sun,
                               const RenderQuality& quality);
    bool EnsureTarget(glm::ivec2 size);
    // Between the bound read and draw framebuffers.
    static void Copy(glm::ivec2 size);
    void Release();
    // The bounds of the screen where this frame's moving casters can shade a static receiver.
    PixelRect MovingReach(const ViewState& view, const std::vector<DrawItem>& casters, const Light* sun,
                          float shadowTexel);

    std::vector<DrawItem> static_;
    std::vector<DrawItem> moving_;
    std::vector<DrawItem> inRect_;
    ShadowReach reach_;
    Redraw redraw_;
    PixelRect keptReach_{};
    std::uint64_t key_ = 0;
    bool valid_ = false;
    bool broken_ = false;
    GLint sampleBuffers_ = -1; // the screen's, asked once
    GLuint framebuffer_ = 0;
    GLuint color_ = 0; // a texture
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

} // namespace Engine
