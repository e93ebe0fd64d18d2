#pragma once
// Internal to the window renderer (includes OpenGL): the lit program that draws the culled mesh
// renderers of a view, opaque or transparent, with their materials, fog and the sun's shadow.
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/TextureGenerator.h"

namespace Engine {

class GlShadowPass;
class Light;
class Texture;
struct EnvironmentSettings;
struct RenderQuality;
struct RenderStats;
struct ViewState;

class GlLitPass {
public:
    bool Build();
    void DrawMeshes(const std::vector<DrawItem>& items, const ViewState& view, const EnvironmentSettings& env,
                    const Light* sun, const RenderQuality& quality, const GlShadowPass& shadows, bool transparent,
                    RenderStats& stats);

private:
    struct LitUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, uvTransform;
        GLint baseColor, emission, texture, shadowMap, shading, rim, specular, fill, receiveShadows;
        GLint shadowStrength, shadowTaps, shadowTexel, lightDirection, lightColor, ambientSky, ambientGround;
        GLint cameraPosition, fog, fogColor, fogRange;

        void Find(const GlProgram& p);
    };

    GlProgram lit;
    LitUniforms litUniforms{};
    std::shared_ptr<Texture> white = TextureGenerator::Solid(glm::vec4(1.0f));
};

} // namespace Engine
