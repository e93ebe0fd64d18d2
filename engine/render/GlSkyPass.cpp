#include "engine/render/GlSkyPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"

namespace Engine {
namespace {

// Where a ray's cosine to the sun stays under this, the disc is nothing and the glow (its 64th
// power, at most 1e-14) is below a float's step at any sky colour: adding them changes no pixel.
constexpr float kSunFaintCosine = 0.6f;

// The way through the far plane at a point of the screen (x, y from -1 to 1).
glm::vec3 RayThrough(const glm::mat4& inverseViewProjection, glm::vec3 eye, float x, float y)
{
    const glm::vec4 far = inverseViewProjection * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::normalize((glm::vec3(far) - eye * far.w) * (far.w < 0.0f ? -1.0f : 1.0f));
}

float Angle(glm::vec3 a, glm::vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); }

} // namespace

GlSkyPass::~GlSkyPass()
{
    if (!GlContextGeneration::Alive(GlContextGeneration::Current())) return;
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlSkyPass::Program::Build(bool withSun)
{
    using namespace GlShaderSources;
    const std::string fragment = std::string("#version 330 core\n") + (withSun ? "#define SUN\n" : "") + kSkyFragment;
    if (!program.Build(withSun ? "sky with sun" : "sky", kSkyVertex, fragment.c_str())) return false;
    inverse = program.Uniform("uInverseViewProjection");
    camera = program.Uniform("uCameraPosition");
    top = program.Uniform("uSkyTop");
    horizon = program.Uniform("uSkyHorizon");
    bottom = program.Uniform("uSkyBottom");
    light = program.Uniform("uLightDirection");
    lightColor = program.Uniform("uLightColor");
    sunSize = program.Uniform("uSunSize");
    return true;
}

bool GlSkyPass::Build()
{
    if (!plain_.Build(false)) return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

const GlSkyPass::Program* GlSkyPass::WithSun()
{
    if (!withSunTried_) {
        withSunTried_ = true;
        withSunBuilt_ = withSun_.Build(true);
        if (!withSunBuilt_) Log::Warning("The sky is drawn without the sun");
    }
    return withSunBuilt_ ? &withSun_ : nullptr;
}

// The view's rays lie within the cone around its middle ray that holds its four corner rays; the
// nearest any of them comes to the sun is the sun's angle from the middle less the cone's.
bool GlSkyPass::SunReaches(const glm::mat4& inverse, glm::vec3 eye, glm::vec3 toSun)
{
    const glm::vec3 middle = RayThrough(inverse, eye, 0.0f, 0.0f);
    float cone = 0.0f;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) cone = std::max(cone, Angle(middle, RayThrough(inverse, eye, x, y)));
    const float nearest = std::max(0.0f, Angle(middle, glm::normalize(toSun)) - cone);
    return !(std::cos(nearest) < kSunFaintCosine); // a degenerate view (not a number) keeps the sun
}

void GlSkyPass::DrawSky(const ViewState& view, const EnvironmentSettings& env, const Light* sun)
{
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    const bool sunShows = sun && env.sunDiscSize > 0.0f && SunReaches(inverse, view.pose.position, -sun->Direction());
    const Program* withSun = sunShows ? WithSun() : nullptr;
    const Program& p = withSun ? *withSun : plain_;
    p.program.Use();
    GlProgram::Set(p.inverse, inverse);
    GlProgram::Set(p.camera, view.pose.position);
    GlProgram::Set(p.top, env.skyTop);
    GlProgram::Set(p.horizon, env.skyHorizon);
    GlProgram::Set(p.bottom, env.skyBottom);
    if (withSun) {
        GlProgram::Set(p.light, sun->Direction());
        GlProgram::Set(p.lightColor, sun->Color() * sun->Intensity());
        GlProgram::Set(p.sunSize, env.sunDiscSize);
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

} // namespace Engine
