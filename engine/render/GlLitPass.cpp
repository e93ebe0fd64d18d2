/*
 * Draws lists of mesh renderers with one program per combination of feature bits, built on demand
 * and kept in a table indexed by those bits. DrawMeshes sets the state for opaque or transparent
 * items, works out the features of an item, drops the shadow lookup where no shadow can reach, and
 * draws through a lambda that skips state already set. WarmVariants, called after a frame, scans
 * the scene and builds a few of the programs that later draws may need. Both go through
 * VariantFor, which remembers failures so that a broken program is not compiled again.
 */
#include "engine/render/GlLitPass.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DetailLevels.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlShadowPass.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowReach.h"

namespace Engine {
namespace {

std::string Defines(unsigned features)
{
    // Entry i names bit i of GlLitPass::Feature, so the two must keep the same order. Features 17
    // (kShaded 1 + kFog 16) give the lines SHADED and FOG, after the #version line that GLSL wants
    // first.
    static constexpr const char* kNames[] = {"SHADED", "LIGHTS", "SHADOWS", "SHADOW_TAPS4", "FOG", "TEXTURED"};
    std::string out = "#version 330 core\n";
    for (unsigned i = 0; i < GlLitPass::kFeatureCount; ++i)
        if (features & (1u << i)) out += std::string("#define ") + kNames[i] + "\n";
    return out;
}

// The features a material asks for, wherever it is drawn.
unsigned MaterialFeatures(const Material& m, const EnvironmentSettings& env)
{
    unsigned f = 0;
    if (m.fog && env.fog) f |= GlLitPass::kFog;
    if (m.texture) f |= GlLitPass::kTextured;
    // An unlit material keeps just its fog and texture bits, so it can share a program whatever
    // its light settings are.
    if (m.shading == ShadingModel::Unlit) return f;
    f |= GlLitPass::kShaded;
    // The rim counts for toon materials alone; DrawMeshes likewise sends a rim of 0 for the
    // others, which may still have kLights for a highlight or fill.
    const bool rim = m.shading == ShadingModel::Toon && m.rim > 0.0f;
    if (rim || m.specular > 0.0f || m.fill > 0.0f) f |= GlLitPass::kLights;
    return f;
}

// A light the material does not have is drawn with strength 0, which adds nothing.
float LightStrength(float strength) { return strength > 0.0f ? strength : 0.0f; }

Aabb WorldBox(const DrawItem& item) { return item.mesh->Bounds().Transformed(item.renderer->CachedWorldMatrix()); }

unsigned ShadowFeatures(const RenderQuality& quality)
{
    return GlLitPass::kShadows | (quality.shadowFilterTaps > 1 ? GlLitPass::kShadowTaps4 : 0u);
}

// `shadowBox` is the space the shadow map covers: a surface wholly outside it is lit everywhere
// (the lookup answers "lit" there), so it is drawn without the lookup.
unsigned FeaturesOf(const MeshRenderer& r, const Material& m, const ViewState& view, const EnvironmentSettings& env,
                    const RenderQuality& quality, const Frustum& shadowBox)
{
    unsigned f = MaterialFeatures(m, env);
    if ((f & GlLitPass::kShaded) && view.shadows && r.ReceiveShadows() && shadowBox.Intersects(r.CachedWorldSphere()))
        f |= ShadowFeatures(quality);
    return f;
}

} // namespace

template <typename Draw>
void GlLitPass::DrawShadowedInside(const ShadowReach::Rects& reach, const PixelRect& scissor, unsigned features,
                                   const DrawItem& item, Draw& draw)
{
    // Drawn with the lookup inside the rectangles first, then whole without it: where the first
    // drawing has been, the second meets its depth exactly (the same vertex program, invariant) and
    // fails the depth test. Both keep the depth state of every opaque draw, so the rasteriser
    // compiles no code of its own for a second depth state of each program.
    Variant* plain = DrawnVariant(features & ~(kShadows | kShadowTaps4));
    Variant* shadowed = DrawnVariant(features);
    if (!plain || !shadowed) {
        // Without the plain program the shadowed one draws the whole item: the same picture, at
        // the cost of a lookup everywhere.
        if (shadowed) draw(*shadowed, item);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < reach.count; ++i) {
        // A view limited to a scissor rectangle must not be drawn outside it, so the shadow
        // rectangles are cut down to it first.
        const PixelRect r = scissor.Empty() ? reach.rects[i] : reach.rects[i].Intersection(scissor);
        if (r.Empty()) continue;
        glScissor(r.x, r.y, r.width, r.height);
        draw(*shadowed, item);
    }
    // Puts the caller's scissor state back before the whole item is drawn: off when the view has
    // no rectangle, otherwise set to that rectangle.
    if (scissor.Empty())
        glDisable(GL_SCISSOR_TEST);
    else
        glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    draw(*plain, item);
}

// OpenGL gives location -1 to a uniform that a variant compiled out, and ignores values set there,
// so DrawMeshes can set them without testing the features.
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
    toon = p.Uniform("uToon");
    rim = p.Uniform("uRim");
    specular = p.Uniform("uSpecular");
    fill = p.Uniform("uFill");
    shadowStrength = p.Uniform("uShadowStrength");
    shadowTexel = p.Uniform("uShadowTexel");
    lightDirection = p.Uniform("uLightDirection");
    lightColor = p.Uniform("uLightColor");
    ambientSky = p.Uniform("uAmbientSky");
    ambientGround = p.Uniform("uAmbientGround");
    cameraPosition = p.Uniform("uCameraPosition");
    fogColor = p.Uniform("uFogColor");
    fogRange = p.Uniform("uFogRange");
}

bool GlLitPass::Build()
{
    // The variants the field and the footballer use, so the first frames do not wait for them.
    for (unsigned f :
         {kShaded | kLights | kShadows | kShadowTaps4 | kFog, kShaded | kShadows | kShadowTaps4 | kFog, unsigned{kFog}})
        if (!VariantFor(f)) return false;
    return true;
}

void GlLitPass::Want(const MeshRenderer& r, const Material& m, const EnvironmentSettings& env,
                     const RenderQuality& quality, bool shadows)
{
    const unsigned f = MaterialFeatures(m, env);
    wanted_.set(f);
    // The same renderer may be drawn with or without the lookup, depending on where it stands, so
    // both keys are marked. Features 17 with four taps mark 17 and 29 (17 + 4 + 8). Marks are not
    // cleared when a material goes away.
    if ((f & kShaded) && shadows && r.ReceiveShadows()) wanted_.set(f | ShadowFeatures(quality));
}

int GlLitPass::WarmVariants(RenderRegistry& registry, const EnvironmentSettings& env, const RenderQuality& quality,
                            bool shadows, std::uint64_t frame, int budget)
{
    // A material swapped without a change in the number of renderers is noticed by the timed
    // rescan: after a scan at frame 100, the next is due at frame 160.
    if (!scanned_ || registry.MeshRendererCount() != wantedForRenderers_ || frame >= wantedAtFrame_ + kRescanFrames) {
        scanned_ = true;
        wantedForRenderers_ = registry.MeshRendererCount();
        wantedAtFrame_ = frame;
        // The materials of the detail levels are marked as well, since a renderer may switch to
        // one as the camera moves.
        auto want = [&](const MeshRenderer& r) {
            if (!r.GetMesh() || !r.GetMaterial()) return;
            Want(r, *r.GetMaterial(), env, quality, shadows);
            for (const DetailLevel& level : r.GetDetailLevels().Levels())
                if (level.material) Want(r, *level.material, env, quality, shadows);
        };
        for (const MeshRenderer* r : registry.dynamicRenderers) want(*r);
        // The whole grid: an area and a box around every place a renderer can be.
        constexpr float kEverywhere = 1.0e7f;
        const Aabb everywhere{glm::vec3(-kEverywhere), glm::vec3(kEverywhere)};
        registry.staticRenderers.Query(everywhere,
                                       Frustum::FromViewProjection(glm::ortho(-kEverywhere, kEverywhere, -kEverywhere,
                                                                              kEverywhere, -kEverywhere, kEverywhere)),
                                       frame, want);
    }
    int missing = 0;
    for (unsigned f = 0; f < wanted_.size(); ++f) {
        if (!wanted_.test(f) || variants_[f] || failed_[f]) continue;
        // An attempt uses up budget whether or not it succeeds, and a failed variant is not
        // reported as missing. With five to build and a budget of 2, two are built and 3 is
        // returned.
        if (budget > 0) {
            --budget;
            if (VariantFor(f) || failed_[f]) continue;
        }
        ++missing;
    }
    return missing;
}

int GlLitPass::TakeVariantsBuiltByDraws()
{
    const int built = builtByDraws_;
    builtByDraws_ = 0;
    return built;
}

GlLitPass::Variant* GlLitPass::DrawnVariant(unsigned features)
{
    // Must be tested before VariantFor fills the slot. A failed build counts once, because failed_
    // is set from then on.
    if (!variants_[features] && !failed_[features]) ++builtByDraws_;
    return VariantFor(features);
}

GlLitPass::Variant* GlLitPass::VariantFor(unsigned features)
{
    std::unique_ptr<Variant>& slot = variants_[features];
    if (slot || failed_[features]) return slot.get();
    auto variant = std::make_unique<Variant>();
    const std::string fragment = Defines(features) + GlShaderSources::kLitFragment;
    if (!variant->program.Build("lit " + std::to_string(features), GlShaderSources::kLitVertex, fragment.c_str())) {
        // Without this mark, every draw that needs the variant would compile it again.
        failed_[features] = true;
        return nullptr;
    }
    variant->uniforms.Find(variant->program);
    // Uniform values go to the program in use, so it is made current first. The texture units stay
    // the same for the program's life: 0 for the material, 1 for the shadow map.
    variant->program.Use();
    GlProgram::Set(variant->uniforms.texture, 0);
    GlProgram::Set(variant->uniforms.shadowMap, 1);
    slot = std::move(variant);
    return slot.get();
}

void GlLitPass::DrawMeshes(const std::vector<DrawItem>& items, const ViewState& view, const EnvironmentSettings& env,
                           const Light* sun, const RenderQuality& quality, const GlShadowPass& shadows,
                           bool transparent, RenderStats& stats)
{
    if (items.empty()) return;
    // Incremented before use, so the stamp is at least 1 and a new variant, whose stamp is 0, gets
    // its view uniforms on its first draw.
    ++drawCall_;
    const Frustum shadowBox = Frustum::FromViewProjection(view.lightViewProjection);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? shadows.Texture() : 0);
    // Unit 0 is left active because the material textures are bound through it further down.
    glActiveTexture(GL_TEXTURE0);
    auto setView = [&](Variant& v) {
        const LitUniforms& u = v.uniforms;
        v.viewStamp = drawCall_;
        GlProgram::Set(u.viewProjection, view.viewProjection);
        GlProgram::Set(u.lightViewProjection, view.lightViewProjection);
        GlProgram::Set(u.cameraPosition, view.pose.position);
        // Without a sun the direction is a mere placeholder: the light colour and the shadow
        // strength are 0.
        GlProgram::Set(u.lightDirection, sun ? sun->Direction() : glm::vec3(0, -1, 0));
        GlProgram::Set(u.lightColor, sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
        GlProgram::Set(u.shadowStrength, sun ? sun->ShadowStrength() : 0.0f);
        // The size of one shadow map texel in texture coordinates: a map of 2048 gives about
        // 0.00049, and no map gives 0.
        GlProgram::Set(u.shadowTexel, glm::vec2(shadows.Size() > 0 ? 1.0f / static_cast<float>(shadows.Size()) : 0.0f));
        GlProgram::Set(u.ambientSky, env.ambientSky);
        GlProgram::Set(u.ambientGround, env.ambientGround);
        GlProgram::Set(u.fogColor, env.fogColor);
        GlProgram::Set(u.fogRange, glm::vec2(env.fogStart, env.fogEnd));
    };

    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Gathers where shadows can fall in this view. A mesh split into parts adds a box per part,
    // which covers less empty space than one box around the whole.
    if (view.shadows) {
        reach_.Begin(sun ? sun->Direction() : glm::vec3(0, -1, 0), view.viewProjection, view.viewport,
                     shadows.ReachMargin());
        for (const DrawItem& caster : shadows.Casters()) {
            if (caster.mesh->Parts().empty()) reach_.AddCaster(WorldBox(caster));
            for (const Aabb& part : caster.mesh->Parts())
                reach_.AddCaster(part.Transformed(caster.renderer->CachedWorldMatrix()));
        }
    }
    // What was last sent to OpenGL. These start empty because other passes may have changed the
    // state since the previous call.
    const Material* current = nullptr;
    Variant* active = nullptr;
    GLuint boundVao = 0;
    auto draw = [&](Variant& variant, const DrawItem& item) {
        if (&variant != active) {
            active = &variant;
            current = nullptr; // the material's uniforms live in each program
            variant.program.Use();
            if (variant.viewStamp != drawCall_) setView(variant);
        }
        const LitUniforms& u = variant.uniforms;
        const Material& m = *item.material;
        // Materials are compared by address with the last one drawn, so savings come from items
        // with the same material standing next to each other in the list.
        if (&m != current) {
            current = &m;
            GlProgram::Set(u.baseColor, m.baseColor);
            GlProgram::Set(u.emission, m.emission);
            const bool toon = m.shading == ShadingModel::Toon;
            GlProgram::Set(u.toon, toon ? 1 : 0);
            GlProgram::Set(u.rim, toon ? LightStrength(m.rim) : 0.0f);
            GlProgram::Set(u.specular, LightStrength(m.specular));
            GlProgram::Set(u.fill, LightStrength(m.fill));
            GlProgram::Set(u.uvTransform, glm::vec4(m.uvScale, m.uvOffset));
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
        const glm::mat4& model = item.renderer->CachedWorldMatrix();
        GlProgram::Set(u.model, model);
        // The inverse transpose keeps normals perpendicular under uneven scaling. With scale (2,
        // 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface
        // direction (1, -1, 0), which becomes (2, -1, 0).
        GlProgram::Set(u.normalMatrix, glm::inverseTranspose(glm::mat3(model)));
        const GlMeshBuffers& buffers = GlMeshBuffers::For(*item.mesh);
        if (buffers.vao != boundVao) {
            glBindVertexArray(buffers.vao);
            boundVao = buffers.vao;
        }
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += buffers.indexCount / 3;
    };
    for (const DrawItem& item : items) {
        unsigned features = FeaturesOf(*item.renderer, *item.material, view, env, quality, shadowBox);
        ShadowReach::Rects reach;
        if (features & kShadows) {
            const Aabb box = WorldBox(item);
            // The lookup is paid for where it can matter. No rectangle drops it. An opaque item is
            // split when the rectangles cover less than half of its screen area: of 10000 pixels,
            // 4000 are split off, while 6000 lead to one draw with the lookup. Transparent items
            // write no depth, so a second drawing would blend twice and they are not split.
            reach = reach_.For(box);
            if (reach.count == 0)
                features &= ~(kShadows | kShadowTaps4);
            else if (!transparent && reach.Area() * 2 < reach_.ScreenRect(box).Area()) {
                DrawShadowedInside(reach, view.scissor, features, item, draw);
                continue;
            }
        }
        if (Variant* variant = DrawnVariant(features)) draw(*variant, item);
    }
    // Puts back what materials and transparent items changed; a later glClear would leave the
    // depth buffer alone while depth writes are off.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

} // namespace Engine
