/*
 * Turns particles and world texts into textured quads on the CPU and streams them to the GPU
 * through one vertex buffer. Build makes the program and buffers and must succeed before either
 * draw method runs. A draw method sets the shared program and state, gathers vertices in
 * billboardVertices and flushes them: once per particle system, as texture and blending differ, or
 * once for a view's texts, which share a font atlas. Depth writes are turned back on at the end,
 * while blending and face culling stay as the draw left them.
 */
#include "engine/render/GlBillboardPass.h"

#include <system_error>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlViewState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/WorldText.h"

namespace Engine {

GlBillboardPass::~GlBillboardPass()
{
    // OpenGL names die with their context, so nothing is deleted once the generation has ended.
    // GlRenderer::Shutdown destroys the device before it ends the generation, which lets these
    // deletes run.
    if (!GlContextGeneration::Alive(GlContextGeneration::Current())) return;
    if (billboardVao) glDeleteVertexArrays(1, &billboardVao);
    if (billboardVbo) glDeleteBuffers(1, &billboardVbo);
}

bool GlBillboardPass::Build()
{
    auto bake = [] { return std::make_unique<WorldTextFont>(); };
    try {
        // The future is a member because one from std::async waits for its task when destroyed: a
        // local one would hold Build up until the bake was done.
        fontBaking = std::async(std::launch::async, bake);
    } catch (const std::system_error&) { // no thread to spare: baked when first drawn
        fontBaking = std::async(std::launch::deferred, bake);
    }
    using namespace GlShaderSources;
    if (!billboard.Build("billboard", kBillboardVertex, kBillboardFragment)) return false;
    billboardViewProjection = billboard.Uniform("uViewProjection");
    billboardTexture = billboard.Uniform("uTexture");
    billboardCamera = billboard.Uniform("uCameraPosition");
    billboardFog = billboard.Uniform("uFog");
    billboardFogColor = billboard.Uniform("uFogColor");
    billboardFogRange = billboard.Uniform("uFogRange");

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glBindVertexArray(billboardVao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer must
    // be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    glBindVertexArray(0);
    billboardVertices.reserve(6 * 2048);
    return true;
}

void GlBillboardPass::UseBillboardProgram(const ViewState& view, const EnvironmentSettings& env)
{
    billboard.Use();
    GlProgram::Set(billboardViewProjection, view.viewProjection);
    GlProgram::Set(billboardTexture, 0);
    GlProgram::Set(billboardCamera, view.pose.position);
    GlProgram::Set(billboardFog, env.fog ? 1.0f : 0.0f);
    GlProgram::Set(billboardFogColor, env.fogColor);
    GlProgram::Set(billboardFogRange, glm::vec2(env.fogStart, env.fogEnd));
    glEnable(GL_BLEND);
    // Quads still test against the depth of the opaque scene but write none, so overlapping quads
    // blend instead of cutting holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(billboardVao);
    // The array buffer binding is not part of the vertex array's state, and FlushBillboards
    // uploads to whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
}

// `right` and `up` are half extents: with centre (0, 0, 0), right (0.5, 0, 0) and up (0, 0.5, 0)
// the quad is one unit wide and high.
void GlBillboardPass::AddQuad(glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec4 color, glm::vec2 uv0,
                              glm::vec2 uv1)
{
    // uv0 at the top-left corner, uv1 at the bottom-right.
    const BillboardVertex bl{centre - right - up, color, {uv0.x, uv1.y}};
    const BillboardVertex br{centre + right - up, color, {uv1.x, uv1.y}};
    const BillboardVertex tr{centre + right + up, color, {uv1.x, uv0.y}};
    const BillboardVertex tl{centre - right + up, color, {uv0.x, uv0.y}};
    billboardVertices.insert(billboardVertices.end(), {bl, br, tr, bl, tr, tl});
}

void GlBillboardPass::FlushBillboards(const Texture& texture, BlendMode blend, RenderStats& stats)
{
    if (billboardVertices.empty()) return;
    const std::size_t bytes = billboardVertices.size() * sizeof(BillboardVertex);
    // At least doubling keeps reallocations rare: with a capacity of 1000 bytes, a batch of 1200
    // makes it 2000 and a batch of 5000 makes it 5000.
    if (bytes > billboardCapacity) {
        billboardCapacity = std::max(bytes, billboardCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for fresh storage of the same size spares the driver from waiting for earlier
        // draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr, GL_STREAM_DRAW); // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboardVertices.data());
    // Transparent blending treats alpha apart so that the target's alpha gathers coverage: 0.5
    // drawn over 0 gives 0.5, where the colour factors would give 0.25.
    if (blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, GlTextureObject::For(texture).name);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboardVertices.size()));
    ++stats.drawCalls;
    billboardVertices.clear();
}

void GlBillboardPass::DrawParticles(const RenderRegistry& registry, const ViewState& view,
                                    const EnvironmentSettings& env, RenderStats& stats)
{
    bool programReady = false;
    for (ParticleSystem* system : registry.particleSystems) {
        if (system->ParticleCount() == 0) continue;
        if (!(view.layerMask & Camera::LayerBit(system->Object().Layer()))) continue;
        // The state is set at the first system that has something to draw, so a view without
        // particles skips that work.
        if (!programReady) {
            UseBillboardProgram(view, env);
            programReady = true;
        }
        const ParticleSettings& s = system->Settings();
        const bool local = s.space == ParticleSpace::Local;
        const glm::mat4 toWorld = local ? system->GetTransform().LocalToWorld() : glm::mat4(1.0f);
        for (const Particle& p : system->Particles()) {
            const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            // The size is in world units in both spaces; a local system's transform moves the
            // centre but does not scale the quad.
            const float half = p.size * 0.5f;
            AddQuad(centre, view.right * half, view.up * half, p.color, {0, 0}, {1, 1});
        }
        stats.particles += system->ParticleCount();
        FlushBillboards(s.texture ? *s.texture : *softDisc, s.blend, stats);
    }
    glDepthMask(GL_TRUE);
}

void GlBillboardPass::DrawWorldTexts(const RenderRegistry& registry, const ViewState& view,
                                     const EnvironmentSettings& env, RenderStats& stats)
{
    if (registry.worldTexts.Empty()) return;
    // get() may be called once on a future, so the result is kept in `font`. If Build started no
    // bake, the font is made here.
    if (!font) font = fontBaking.valid() ? fontBaking.get() : std::make_unique<WorldTextFont>();
    UseBillboardProgram(view, env);
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    for (WorldText* text : registry.worldTexts) {
        if (text->Text().empty() || text->Size() <= 0.0f) continue;
        if (!(view.layerMask & Camera::LayerBit(text->Object().Layer()))) continue;
        const Transform& t = text->GetTransform();
        const glm::vec3 anchor = t.Position();
        const glm::vec3 right = (text->Billboard() ? view.right : t.Right()) * text->Size();
        const glm::vec3 up = (text->Billboard() ? view.up : t.Up()) * text->Size();
        glyphs.clear();
        font->Layout(text->Text(), text->Align(), glyphs);
        // Measured in text units, before `right` and `up` apply the size: with unit axes and a
        // size of 2, 0.045 becomes 0.09 world units.
        const float outline = text->OutlineColor().a > 0.0f ? 0.045f : 0.0f;
        // The outline is passed in too, so a text whose outline alone reaches into the view is
        // still drawn.
        if (!frustum.Intersects(GlyphsSphere(glyphs, anchor, right, up, outline))) continue;
        static constexpr glm::vec2 kOutlineOffsets[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        auto addGlyphs = [&](glm::vec2 offset, glm::vec4 color) {
            for (const GlyphQuad& g : glyphs) {
                const glm::vec2 centre = (g.bottomLeft + g.topRight) * 0.5f + offset;
                const glm::vec2 half = (g.topRight - g.bottomLeft) * 0.5f;
                AddQuad(anchor + right * centre.x + up * centre.y, right * half.x, up * half.y, color, g.uvTopLeft,
                        g.uvBottomRight);
            }
        };
        // Triangles of one draw blend in order, so the eight shifted outline copies go in first
        // and the face covers them. An outlined glyph thus costs nine quads but counts once in the
        // statistics.
        if (outline > 0.0f)
            for (glm::vec2 o : kOutlineOffsets) addGlyphs(o * outline, text->OutlineColor());
        addGlyphs({0.0f, 0.0f}, text->Color());
        stats.glyphs += static_cast<int>(glyphs.size());
    }
    FlushBillboards(*font->Atlas(), BlendMode::Transparent, stats);
    glDepthMask(GL_TRUE);
}

} // namespace Engine
