#pragma once
// Internal to the window renderer (includes OpenGL): the lit program that draws the culled mesh
// renderers of a view, opaque or transparent, with their materials, fog and the sun's shadow.
// Each combination of shading features gets its own program; the light ramp (toon or soft) and
// the strengths of the rim, highlight and fill lights are the material's uniforms, and one feature
// stands for those three lights together. Those the first frame draws are built as it draws them,
// the others the scene's materials can draw with are warmed a few a frame after.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/ShadowReach.h"
#include "engine/render/TextureGenerator.h"

namespace Engine {

class GlShadowPass;
class Light;
class MeshRenderer;
struct Material;
class RenderRegistry;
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

    // Builds, at most `budget` of them, the variants that the scene's mesh renderers (each level
    // of detail, inside the sun's shadow or not when `shadows`) can draw with and that are not
    // built yet, so that none is built for the first time while a frame draws it. Runs after a
    // frame is drawn (the scene is looked over again when its count of mesh renderers changes, and
    // every kRescanFrames frames); returns how many are still missing.
    int WarmVariants(RenderRegistry& registry, const EnvironmentSettings& env, const RenderQuality& quality,
                     bool shadows, std::uint64_t frame, int budget);
    // The variants the draws had to build since the last call.
    int TakeVariantsBuiltByDraws();

    static constexpr std::uint64_t kRescanFrames = 60;

    // The features of the lit program (bits of a variant's key).
    enum Feature : unsigned {
        kShaded = 1u << 0,
        kLights = 1u << 1, // a rim, highlight or fill light
        kShadows = 1u << 2,
        kShadowTaps4 = 1u << 3,
        kFog = 1u << 4,
        kTextured = 1u << 5,
        kFeatureCount = 6
    };

private:
    struct LitUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, uvTransform;
        GLint baseColor, emission, texture, shadowMap, toon, rim, specular, fill;
        GLint shadowStrength, shadowTexel, lightDirection, lightColor, ambientSky, ambientGround;
        GLint cameraPosition, fogColor, fogRange;

        void Find(const GlProgram& p);
    };
    struct Variant {
        GlProgram program;
        LitUniforms uniforms{};
        std::uint64_t viewStamp = 0; // the DrawMeshes call whose view uniforms it holds
    };

    // The program for `features`, built on first use; nullptr (logged once) if it does not build.
    Variant* VariantFor(unsigned features);
    // The same, for a draw: one it has to build is counted in TakeVariantsBuiltByDraws.
    Variant* DrawnVariant(unsigned features);
    // An opaque receiver whose shadows can fall only inside `reach`: the shadow lookup is paid there.
    template <typename Draw>
    void DrawShadowedInside(const ShadowReach::Rects& reach, const PixelRect& scissor, unsigned features,
                            const DrawItem& item, Draw& draw);

    void Want(const MeshRenderer& r, const Material& m, const EnvironmentSettings& env, const RenderQuality& quality,
              bool shadows);

    std::array<std::unique_ptr<Variant>, 1u << kFeatureCount> variants_;
    std::array<bool, 1u << kFeatureCount> failed_{};
    std::bitset<1u << kFeatureCount> wanted_;
    std::size_t wantedForRenderers_ = 0;
    std::uint64_t wantedAtFrame_ = 0;
    bool scanned_ = false;
    int builtByDraws_ = 0;
    std::uint64_t drawCall_ = 0;
    ShadowReach reach_;
    std::shared_ptr<Texture> white = TextureGenerator::Solid(glm::vec4(1.0f));
};

} // namespace Engine
