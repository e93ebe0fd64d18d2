#include "engine/render/GlLitPass.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Environment.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlShadowPass.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"

namespace Engine {
namespace {

int ShadingIndex(ShadingModel s) { return s == ShadingModel::Toon ? 0 : s == ShadingModel::Soft ? 1 : 2; }

} // namespace

void GlLitPass::LitUniforms::Find(const GlProgram& p)
{
    model = p.Uniform("uModel");
    normalMatrix = p.Uniform("uNormalMatrix");
    viewProjection = p.Uniform("uViewProjection");
    lightViewProjection = p.Uniform("uLightViewProjection");
    uvTransform = p.Uniform("uUvTransform");
    baseColor = p.Uniform("uBaseColor");
    emission = p.Uniform("uEmission");
    texture = p.Uniform("uTexture");
    shadowMap = p.Uniform("uShadowMap");
    shading = p.Uniform("uShading");
    rim = p.Uniform("uRim");
    specular = p.Uniform("uSpecular");
    fill = p.Uniform("uFill");
    receiveShadows = p.Uniform("uReceiveShadows");
    shadowStrength = p.Uniform("uShadowStrength");
    shadowTaps = p.Uniform("uShadowTaps");
    shadowTexel = p.Uniform("uShadowTexel");
    lightDirection = p.Uniform("uLightDirection");
    lightColor = p.Uniform("uLightColor");
    ambientSky = p.Uniform("uAmbientSky");
    ambientGround = p.Uniform("uAmbientGround");
    cameraPosition = p.Uniform("uCameraPosition");
    fog = p.Uniform("uFog");
    fogColor = p.Uniform("uFogColor");
    fogRange = p.Uniform("uFogRange");
}

bool GlLitPass::Build()
{
    using namespace GlShaderSources;
    if (!lit.Build("lit", kLitVertex, kLitFragment)) return false;
    litUniforms.Find(lit);
    return true;
}

void GlLitPass::DrawMeshes(const std::vector<DrawItem>& items, const ViewState& view, const EnvironmentSettings& env,
                           const Light* sun, const RenderQuality& quality, const GlShadowPass& shadows,
                           bool transparent, RenderStats& stats)
{
    if (items.empty()) return;
    const LitUniforms& u = litUniforms;
    lit.Use();
    GlProgram::Set(u.viewProjection, view.viewProjection);
    GlProgram::Set(u.lightViewProjection, view.lightViewProjection);
    GlProgram::Set(u.cameraPosition, view.pose.position);
    GlProgram::Set(u.lightDirection, sun ? sun->Direction() : glm::vec3(0, -1, 0));
    GlProgram::Set(u.lightColor, sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
    GlProgram::Set(u.shadowStrength, sun ? sun->ShadowStrength() : 0.0f);
    GlProgram::Set(u.shadowTaps, quality.shadowFilterTaps);
    GlProgram::Set(u.shadowTexel, glm::vec2(shadows.Size() > 0 ? 1.0f / static_cast<float>(shadows.Size()) : 0.0f));
    GlProgram::Set(u.ambientSky, env.ambientSky);
    GlProgram::Set(u.ambientGround, env.ambientGround);
    GlProgram::Set(u.fogColor, env.fogColor);
    GlProgram::Set(u.fogRange, glm::vec2(env.fogStart, env.fogEnd));
    GlProgram::Set(u.texture, 0);
    GlProgram::Set(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? shadows.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const Material* current = nullptr;
    GLuint boundVao = 0;
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const Material& m = *r.GetMaterial();
        if (&m != current) {
            current = &m;
            GlProgram::Set(u.baseColor, m.baseColor);
            GlProgram::Set(u.emission, m.emission);
            GlProgram::Set(u.shading, ShadingIndex(m.shading));
            GlProgram::Set(u.rim, m.shading == ShadingModel::Toon ? m.rim : 0.0f);
            GlProgram::Set(u.specular, m.specular);
            GlProgram::Set(u.fill, m.fill);
            GlProgram::Set(u.uvTransform, glm::vec4(m.uvScale, m.uvOffset));
            GlProgram::Set(u.fog, m.fog && env.fog ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, GlTextureObject::For(m.texture ? *m.texture : *white).name);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            if (transparent) {
                if (m.blend == BlendMode::Additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        const bool receive = view.shadows && r.ReceiveShadows() && m.shading != ShadingModel::Unlit;
        GlProgram::Set(u.receiveShadows, receive ? 1.0f : 0.0f);
        const glm::mat4& model = r.CachedWorldMatrix();
        GlProgram::Set(u.model, model);
        GlProgram::Set(u.normalMatrix, glm::inverseTranspose(glm::mat3(model)));
        const GlMeshBuffers& buffers = GlMeshBuffers::For(*r.GetMesh());
        if (buffers.vao != boundVao) {
            glBindVertexArray(buffers.vao);
            boundVao = buffers.vao;
        }
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += buffers.indexCount / 3;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

} // namespace Engine
