#pragma once
// Internal to the window renderer (includes OpenGL): the sun's shadow map. Each screen view
// fits a box in front of the camera, culls the casters in it and draws the depth of those whose
// shadow can fall on a receiver in view: the map is read only where a receiver's pixel is, so a
// caster whose shadow lands nowhere on them would change no pixel.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/Bounds.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/ShadowReach.h"

namespace Engine {

class Light;
class RenderRegistry;
struct RenderQuality;
struct RenderStats;
struct ViewState;

class GlShadowPass {
public:
    GlShadowPass() = default;
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    bool Build();
    // Sets view.lightViewProjection and draws the casters' depth; leaves the shadow framebuffer bound.
    // `inView` holds the view's culled renderers, opaque and transparent: the receivers.
    bool PrepareShadows(RenderRegistry& registry, const Light& sun, const RenderQuality& quality, ViewState& view,
                        std::initializer_list<const std::vector<DrawItem>*> inView, std::uint64_t frame,
                        RenderStats& stats);

    GLuint Texture() const { return shadowTexture; }
    int Size() const { return shadowSize; }
    // What the last PrepareShadows culled: its casters (those it left out of the map too) and the
    // world size of one shadow texel.
    const std::vector<DrawItem>& Casters() const { return shadowCuller.Opaque(); }
    float TexelSize() const { return texelSize; }
    // How far (world units) a caster's shadow can reach beyond its box: a shadow texel and the
    // filter's taps around it, with room to spare.
    float ReachMargin() const { return 3.0f * texelSize; }

private:
    void EnsureShadowMap(int size);
    // Whether the caster's shadow can fall on one of receivers_ (reach_ begun for the view).
    bool ReachesAReceiver(const DrawItem& caster) const;

    GlProgram depth;
    GLint depthModel = -1, depthLightViewProjection = -1;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    float texelSize = 0.0f;
    SceneCuller shadowCuller;
    ShadowReach reach_;
    std::vector<Aabb> receivers_;
};

} // namespace Engine
