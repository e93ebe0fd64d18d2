#pragma once
// Internal to the window renderer (includes OpenGL): the sky's gradient and sun disc, one
// full-screen triangle drawn behind the opaque meshes.
#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"

namespace Engine {

class Light;
struct EnvironmentSettings;
struct ViewState;

class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Build();
    void DrawSky(const ViewState& view, const EnvironmentSettings& env, const Light* sun);

private:
    GlProgram sky;
    GLint skyInverse = -1, skyCamera = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyLight = -1,
          skyLightColor = -1, skySunSize = -1;
    GLuint emptyVao = 0;
};

} // namespace Engine
