#pragma once
// Internal to the window renderer (includes OpenGL): camera-facing quads batched into one
// streamed buffer, for particles and world texts (one draw call per system or per view's texts);
// a text wholly outside the view is not sent.
#include <cstddef>
#include <future>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/WorldTextFont.h"

namespace Engine {

class RenderRegistry;
class Texture;
struct EnvironmentSettings;
struct RenderStats;
struct ViewState;

class GlBillboardPass {
public:
    GlBillboardPass() = default;
    ~GlBillboardPass();
    GlBillboardPass(const GlBillboardPass&) = delete;
    GlBillboardPass& operator=(const GlBillboardPass&) = delete;

    bool Build();
    void DrawParticles(const RenderRegistry& registry, const ViewState& view, const EnvironmentSettings& env,
                       RenderStats& stats);
    void DrawWorldTexts(const RenderRegistry& registry, const ViewState& view, const EnvironmentSettings& env,
                        RenderStats& stats);

private:
    struct BillboardVertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv;
    };

    void UseBillboardProgram(const ViewState& view, const EnvironmentSettings& env);
    void FlushBillboards(const Texture& texture, BlendMode blend, RenderStats& stats);
    void AddQuad(glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec4 color, glm::vec2 uv0, glm::vec2 uv1);

    GlProgram billboard;
    GLint billboardViewProjection = -1, billboardTexture = -1, billboardCamera = -1, billboardFog = -1,
          billboardFogColor = -1, billboardFogRange = -1;
    GLuint billboardVao = 0, billboardVbo = 0;
    std::size_t billboardCapacity = 0;
    std::shared_ptr<Texture> softDisc = TextureGenerator::SoftDisc(64);
    // The world texts' font is baked on a worker from Build on (its glyph atlas costs tens of
    // milliseconds); the first texts drawn take it, waiting for it if need be.
    std::future<std::unique_ptr<WorldTextFont>> fontBaking;
    std::unique_ptr<WorldTextFont> font;
    std::vector<BillboardVertex> billboardVertices;
    std::vector<GlyphQuad> glyphs;
};

} // namespace Engine
