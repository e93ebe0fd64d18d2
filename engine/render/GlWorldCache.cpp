#include "engine/render/GlWorldCache.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"

namespace Engine {
namespace {

// FNV-1a over the bytes of plain values.
class KeyHash {
public:
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

Aabb WorldBox(const DrawItem& item) { return item.mesh->Bounds().Transformed(item.renderer->CachedWorldMatrix()); }

void AddPlace(KeyHash& key, const DrawItem& item)
{
    key.Add(item.renderer);
    key.Add(item.mesh);
    key.Add(item.mesh->Version());
    key.Add(item.renderer->CachedWorldMatrix());
}

void AddMaterial(KeyHash& key, const Material& m)
{
    key.Add(&m);
    key.Add(m.baseColor);
    key.Add(m.texture.get());
    key.Add(m.texture ? m.texture->Version() : 0u);
    key.Add(m.uvScale);
    key.Add(m.uvOffset);
    key.Add(m.emission);
    key.Add(m.shading);
    key.Add(m.blend);
    key.Add(m.doubleSided);
    key.Add(m.fog);
    key.Add(m.rim);
    key.Add(m.specular);
    key.Add(m.fill);
}

} // namespace

GlWorldCache::~GlWorldCache() { Release(); }

void GlWorldCache::Release()
{
    if (GlContextGeneration::Alive(GlContextGeneration::Current())) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
    valid_ = false;
}

std::uint64_t GlWorldCache::KeyOf(const ViewState& view, const std::vector<DrawItem>& staticItems,
                                  const std::vector<DrawItem>& casters, const EnvironmentSettings& env,
                                  const Light* sun, const RenderQuality& quality)
{
    KeyHash key;
    key.Add(view.viewProjection);
    key.Add(view.pose.position);
    key.Add(view.viewport);
    key.Add(view.clear);
    key.Add(view.clearColor);
    key.Add(view.shadows);
    key.Add(view.lightViewProjection);
    key.Add(env.skyTop);
    key.Add(env.skyHorizon);
    key.Add(env.skyBottom);
    key.Add(env.ambientSky);
    key.Add(env.ambientGround);
    key.Add(env.fog);
    key.Add(env.fogColor);
    key.Add(env.fogStart);
    key.Add(env.fogEnd);
    key.Add(env.sunDiscSize);
    key.Add(sun);
    if (sun) {
        key.Add(sun->Direction());
        key.Add(sun->Color());
        key.Add(sun->Intensity());
        key.Add(sun->ShadowStrength());
        key.Add(sun->CastsShadows());
    }
    key.Add(quality.shadows);
    key.Add(quality.shadowMapSize);
    key.Add(quality.shadowDistance);
    key.Add(quality.shadowFilterTaps);
    key.Add(staticItems.size());
    for (const DrawItem& item : staticItems) {
        AddPlace(key, item);
        AddMaterial(key, *item.material);
        key.Add(item.renderer->ReceiveShadows());
    }
    // The static casters' shadows are in the kept picture too, theirs from out of view as well.
    for (const DrawItem& caster : casters)
        if (caster.renderer->IsStatic()) AddPlace(key, caster);
    return key.Value();
}

GlWorldCache::Use GlWorldCache::Begin(const ViewState& view, const std::vector<DrawItem>& opaque,
                                      const std::vector<DrawItem>& casters, const EnvironmentSettings& env,
                                      const Light* sun, const RenderQuality& quality, float shadowTexel, bool screen)
{
    static_.clear();
    moving_.clear();
    redraw_ = {};
    if (!screen || broken_ || !quality.keepStillWorld || view.clear == CameraClear::DepthOnly) return Use::Off;
    if (sampleBuffers_ < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers_);
        if (sampleBuffers_ > 0) Log::Info("The screen is multisampled: its still part is drawn every frame");
    }
    if (sampleBuffers_ > 0) return Use::Off;
    for (const DrawItem& item : opaque) (item.renderer->IsStatic() ? static_ : moving_).push_back(item);

    const std::uint64_t key = KeyOf(view, static_, casters, env, sun, quality);
    // Keeping costs a copy of the screen: a view that changes every frame (the flight) is drawn
    // whole, and the still part is kept once the key has held for a frame.
    if (key != key_) {
        valid_ = false;
        key_ = key;
        return Use::Off;
    }
    const PixelRect reach = MovingReach(view, casters, sun, shadowTexel);
    if (valid_) {
        // Two rectangles that mostly overlap (an idle footballer's) are drawn as the one around both.
        const PixelRect both = reach.Union(keptReach_);
        if (both.Area() <= reach.Area() + keptReach_.Area()) {
            if (!both.Empty()) redraw_.rects[redraw_.count++] = both;
        } else {
            redraw_.rects[redraw_.count++] = reach;
            redraw_.rects[redraw_.count++] = keptReach_;
        }
        return Use::Reuse;
    }
    keptReach_ = reach;
    return Use::Keep;
}

PixelRect GlWorldCache::MovingReach(const ViewState& view, const std::vector<DrawItem>& casters, const Light* sun,
                                    float shadowTexel)
{
    // The margin the lit pass gives its own reach: a shadow texel and the filter's taps around it.
    reach_.Begin(sun ? sun->Direction() : glm::vec3(0, -1, 0), view.viewProjection, view.viewport, 3.0f * shadowTexel);
    if (!view.shadows) return {};
    bool any = false;
    for (const DrawItem& caster : casters) {
        if (caster.renderer->IsStatic()) continue;
        any = true;
        if (caster.mesh->Parts().empty()) reach_.AddCaster(WorldBox(caster));
        for (const Aabb& part : caster.mesh->Parts())
            reach_.AddCaster(part.Transformed(caster.renderer->CachedWorldMatrix()));
    }
    if (!any) return {};
    PixelRect out;
    for (const DrawItem& item : static_) {
        if (!item.renderer->ReceiveShadows()) continue;
        const ShadowReach::Rects rects = reach_.For(WorldBox(item));
        for (int i = 0; i < rects.count; ++i) out = out.Union(rects.rects[i]);
    }
    return out;
}

const std::vector<DrawItem>& GlWorldCache::StaticItemsIn(const PixelRect& rect)
{
    inRect_.clear();
    for (const DrawItem& item : static_)
        if (reach_.ScreenRect(WorldBox(item)).Overlaps(rect)) inRect_.push_back(item);
    return inRect_;
}

bool GlWorldCache::EnsureTarget(glm::ivec2 size)
{
    if (framebuffer_ && size_ == size) return true;
    Release();
    glGenFramebuffers(1, &framebuffer_);
    // The window's own layouts (bytes in blue, green, red, alpha order; 24 bits of depth and a
    // stencil), so that a software rasteriser copies the rows as they are instead of converting
    // every pixel through a drawing (about a seventh of the cost).
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("The still part of the view cannot be kept (its framebuffer is incomplete); it is drawn "
                     "every frame");
        broken_ = true;
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void GlWorldCache::Keep(glm::ivec2 size)
{
    if (!EnsureTarget(size)) return;
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    Copy(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Warning("The still part of the view cannot be kept (OpenGL error " + std::to_string(error) +
                     " copying it); it is drawn every frame");
        broken_ = true;
        Release();
        return;
    }
    valid_ = true;
}

void GlWorldCache::CopyBack(glm::ivec2 size)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Copy(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlWorldCache::Copy(glm::ivec2 size)
{
    // Upside down both ways, so the round trip is exact. A window's rows run bottom up inside a
    // software rasteriser, an off-screen target's top down: flipped, the copy is a plain copy of
    // rows there. Depth goes with the stencil, as the whole of each depth-stencil pixel.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, size.y, size.x, 0,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
}

} // namespace Engine
