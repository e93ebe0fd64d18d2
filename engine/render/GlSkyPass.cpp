#include "engine/render/GlSkyPass.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Environment.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"

namespace Engine {

GlSkyPass::~GlSkyPass()
{
    if (!GlContextGeneration::Alive(GlContextGeneration::Current())) return;
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

bool GlSkyPass::Build()
{
    using namespace GlShaderSources;
    if (!sky.Build("sky", kSkyVertex, kSkyFragment)) return false;
    skyInverse = sky.Uniform("uInverseViewProjection");
    skyCamera = sky.Uniform("uCameraPosition");
    skyTop = sky.Uniform("uSkyTop");
    skyHorizon = sky.Uniform("uSkyHorizon");
    skyBottom = sky.Uniform("uSkyBottom");
    skyLight = sky.Uniform("uLightDirection");
    skyLightColor = sky.Uniform("uLightColor");
    skySunSize = sky.Uniform("uSunSize");
    glGenVertexArrays(1, &emptyVao);
    return true;
}

void GlSkyPass::DrawSky(const ViewState& view, const EnvironmentSettings& env, const Light* sun)
{
    sky.Use();
    GlProgram::Set(skyInverse, glm::inverse(view.viewProjection));
    GlProgram::Set(skyCamera, view.pose.position);
    GlProgram::Set(skyTop, env.skyTop);
    GlProgram::Set(skyHorizon, env.skyHorizon);
    GlProgram::Set(skyBottom, env.skyBottom);
    GlProgram::Set(skyLight, sun ? sun->Direction() : glm::vec3(0, -1, 0));
    GlProgram::Set(skyLightColor, sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
    GlProgram::Set(skySunSize, sun ? env.sunDiscSize : 0.0f);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

} // namespace Engine
