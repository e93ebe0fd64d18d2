#pragma once
// Internal to the window renderer (includes OpenGL): the sky's gradient and sun disc, one
// full-screen triangle drawn behind the opaque meshes.
//
// The sun's disc and glow are drawn only in views they can reach: a view whose every ray points
// far enough from the sun is drawn by a program without them, as they would add nothing to its
// colours there and a software rasteriser pays for them in every sky pixel. That program is
// built with the pass; the one with the sun when a view first needs it.
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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

    // Whether the sun's disc or glow can show anywhere in the view of the inverted view-projection
    // `inverseViewProjection` from `eye`, `toSun` the way to the sun. Errs on the side of yes.
    static bool SunReaches(const glm::mat4& inverseViewProjection, glm::vec3 eye, glm::vec3 toSun);

private:
    struct Program {
        GlProgram program;
        GLint inverse = -1, camera = -1, top = -1, horizon = -1, bottom = -1, light = -1, lightColor = -1, sunSize = -1;
        bool Build(bool withSun);
    };

    const Program* WithSun();

    Program plain_;
    Program withSun_;
    bool withSunTried_ = false;
    bool withSunBuilt_ = false;
    GLuint emptyVao_ = 0;
};

} // namespace Engine
