#pragma once
// Internal to the window renderer (includes OpenGL): the sun's shadow map. Each screen view
// fits a box in front of the camera, culls the casters in it and draws their depth.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/SceneCuller.h"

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
    bool PrepareShadows(RenderRegistry& registry, const Light& sun, const RenderQuality& quality, ViewState& view,
                        std::uint64_t frame, RenderStats& stats);

    GLuint Texture() const { return shadowTexture; }
    int Size() const { return shadowSize; }
    // What the last PrepareShadows drew: its casters and the world size of one shadow texel.
    const std::vector<DrawItem>& Casters() const { return shadowCuller.Opaque(); }
    float TexelSize() const { return texelSize; }

private:
    void EnsureShadowMap(int size);

    GlProgram depth;
    GLint depthModel = -1, depthLightViewProjection = -1;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    float texelSize = 0.0f;
    SceneCuller shadowCuller;
};

} // namespace Engine
