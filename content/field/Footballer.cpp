/*
 * Builds the footballer out of code-made parts: rings are lathed into meshes, merged per bone and
 * hung on a fixed skeleton. LoadBodies and LoadKits read the looks, MakeArt turns each into a
 * VariantArt on several threads without touching the scene, and Build then creates the objects,
 * materials, back print and animator from that art. StartMaking and TakeArt share one pending
 * result, so the art can be begun before a scene needs it. All bodies and kits are in the model
 * together, each with its own skeleton, and Build leaves the first of each active.
 */
#include "content/field/Footballer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <future>

#include <glm/gtc/matrix_transform.hpp>

#include "content/MadeAhead.h"
#include "content/custom/BodyPainter.h"
#include "content/custom/KitPainter.h"
#include "content/field/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/OnWorker.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"
#include "game/character/BoneAttachment.h"
#include "game/character/CharacterAnimator.h"

namespace Content {

namespace {

using Engine::MeshBuilder;
using Mesh = std::shared_ptr<const Engine::Mesh>;
using Material = std::shared_ptr<Engine::Material>;

constexpr const char* kAnimationFile = "data/kick/footballer-animation.json";

constexpr float kPi = 3.14159265f;

// One cross-section of a lathed part: an ellipse of radii (rx, rz) at height y, its centre moved by
// (cx, cz).
struct Ring {
    float y, rx, rz, cx = 0.0f, cz = 0.0f;
};
// The texture coordinate of a surface point: around (0..1, 0.5 facing +z) and the ring's height.
using UvOf = std::function<glm::vec2(float around, float y)>;

// Gives every vertex the same texture coordinate, so a part takes the colour of one swatch. That
// lets parts of different colours share one picture, one mesh and one material.
UvOf Flat(glm::vec2 uv)
{
    return [uv](float, float) { return uv; };
}

// The parts of one bone that share the variant's material, merged into one mesh.
class BoneMesh {
public:
    // A surface through `rings` (bottom to top), `segments` around, with smooth normals.
    void Lathe(const std::vector<Ring>& rings, int segments, const UvOf& uv, const glm::mat4& place = glm::mat4(1.0f))
    {
        // A bone can hold several parts. Indices are counted from here, and SmoothNormals works
        // only on vertices from here on, so parts don't shade into each other where they meet.
        const std::size_t first = vertices_.size();
        for (const Ring& r : rings)
            for (int j = 0; j <= segments; ++j) {
                // j runs up to and including `segments`, so the first and last columns share a
                // place but have u = 0 and u = 1. With a single shared column the last strip would
                // run backwards through the whole picture.
                const float around = static_cast<float>(j) / static_cast<float>(segments);
                // around = 0.5 gives angle 0, which is +z, the front; 0.75 is +x, and the seam at
                // 0 and 1 lies at the back.
                const float a = (around - 0.5f) * 2.0f * kPi;
                const glm::vec3 local{r.cx + std::sin(a) * r.rx, r.y, r.cz + std::cos(a) * r.rz};
                // `uv` gets the ring's own height before `place` is applied, so a turned part is
                // still coloured along its profile. The normal is a placeholder until
                // SmoothNormals.
                vertices_.push_back({glm::vec3(place * glm::vec4(local, 1.0f)), glm::vec3(0.0f), uv(around, r.y)});
            }
        const auto row = static_cast<std::uint32_t>(segments + 1);
        // Compared as i + 1 < size because size - 1 would wrap round for an empty list.
        for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
                const auto a = static_cast<std::uint32_t>(first) + i * row + j;
                Quad(a, a + 1, a + row + 1, a + row);
            }
        SmoothNormals(first);
    }
    // A surface of `rows` + 1 rows of `segments` + 1 points, each row once around (bottom to top).
    void Surface(int segments, int rows, const std::function<glm::vec3(float around, int row)>& point, const UvOf& uv)
    {
        const std::size_t first = vertices_.size();
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= segments; ++j) {
                const float around = static_cast<float>(j) / static_cast<float>(segments);
                const glm::vec3 p = point(around, i);
                // Here `uv` gets the height of the finished point, since a free surface has no
                // ring height.
                vertices_.push_back({p, glm::vec3(0.0f), uv(around, p.y)});
            }
        const auto row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rows); ++i)
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
                const auto a = static_cast<std::uint32_t>(first) + i * row + j;
                Quad(a, a + 1, a + row + 1, a + row);
            }
        SmoothNormals(first);
    }
    // An ellipsoid of `radii` at `centre`, as a lathe of `rings` latitudes.
    void Ellipsoid(glm::vec3 centre, glm::vec3 radii, int segments, int rings, const UvOf& uv,
                   const glm::mat4& place = glm::mat4(1.0f))
    {
        std::vector<Ring> profile;
        for (int i = 0; i <= rings; ++i) {
            const float phi = (static_cast<float>(i) / static_cast<float>(rings) - 0.5f) * kPi;
            // Latitudes run from -90 to 90 degrees in `rings` steps, so there are `rings` + 1
            // cross-sections. With 4 steps they are -90, -45, 0, 45 and 90: the middle one has the
            // full radii and the end ones shrink to about zero, which closes the poles.
            profile.push_back({centre.y + std::sin(phi) * radii.y, std::cos(phi) * radii.x, std::cos(phi) * radii.z,
                               centre.x, centre.z});
        }
        Lathe(profile, segments, uv, place);
    }
    bool Empty() const { return indices_.empty(); }
    Engine::Mesh Build() const
    {
        MeshBuilder b;
        for (const Engine::Vertex& v : vertices_) b.AddVertex(v.position, v.normal, v.uv);
        // Quad adds six indices at a time, so steps of three end exactly at the list's end.
        for (std::size_t i = 0; i < indices_.size(); i += 3)
            b.AddTriangle(indices_[i], indices_[i + 1], indices_[i + 2]);
        return b.Build("Footballer");
    }

private:
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        // Two triangles that share the diagonal from a to c.
        for (std::uint32_t i : {a, b, c, a, c, d}) indices_.push_back(i);
    }
    // Face normals summed at every vertex and at every other vertex in the same place (the seam
    // and the closed ends), so a part shades round. The vertices in one place are found among
    // their neighbours in x order and added in index order.
    void SmoothNormals(std::size_t first)
    {
        const std::size_t count = vertices_.size() - first;
        std::vector<glm::vec3> sum(count, glm::vec3(0.0f));
        for (std::size_t i = 0; i < indices_.size(); i += 3) {
            // The three corners of a triangle come from the same part, so testing the first is
            // enough to leave out earlier parts.
            if (indices_[i] < first) continue;
            const glm::vec3 p0 = vertices_[indices_[i]].position, p1 = vertices_[indices_[i + 1]].position,
                            p2 = vertices_[indices_[i + 2]].position;
            // Left unnormalised on purpose: its length is twice the triangle's area, so large
            // faces weigh more, and triangles collapsed to a line at a closed end add nothing.
            const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
            for (std::size_t k = 0; k < 3; ++k) sum[indices_[i + k] - first] += n;
        }
        std::vector<std::size_t> byX(count);
        for (std::size_t i = 0; i < count; ++i) byX[i] = first + i;
        // Vertices in one place also have nearly the same x, so after sorting only a short run on
        // either side has to be compared instead of every pair.
        std::sort(byX.begin(), byX.end(),
                  [&](std::size_t a, std::size_t b) { return vertices_[a].position.x < vertices_[b].position.x; });
        std::vector<std::size_t> same;
        for (std::size_t s = 0; s < count; ++s) {
            const std::size_t i = byX[s];
            const glm::vec3 p = vertices_[i].position;
            same.clear();
            // `t-- > 0` tests before it counts down, so the unsigned t never wraps and nothing
            // runs for s = 0.
            for (std::size_t t = s; t-- > 0 && p.x - vertices_[byX[t]].position.x < kSamePlace;) same.push_back(byX[t]);
            for (std::size_t t = s + 1; t < count && vertices_[byX[t]].position.x - p.x < kSamePlace; ++t)
                same.push_back(byX[t]);
            // Float sums depend on their order, and std::sort leaves the order of equal x open.
            // Adding in index order keeps the normals the same whatever the sort did.
            std::sort(same.begin(), same.end());
            glm::vec3 n = sum[i - first];
            for (std::size_t j : same)
                if (glm::length(vertices_[j].position - p) < kSamePlace) n += sum[j - first];
            // Normalising a zero sum would give NaN, so a vertex whose faces all collapsed or
            // cancelled out points up.
            vertices_[i].normal = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
        }
    }

    // Wide enough for rounding, since the sines of -pi and pi at the seam differ slightly as
    // floats, and far below the spacing of the points in a part.
    static constexpr float kSamePlace = 1e-5f;
    std::vector<Engine::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// The skeleton's bones, in the order they are made; a pair of limbs is left (+0) and right (+1).
enum Bone : std::size_t {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kUpperArm,
    kLowerArm = kUpperArm + 2,
    kUpperLeg = kLowerArm + 2,
    kLowerLeg = kUpperLeg + 2,
    kFoot = kLowerLeg + 2,
    // Each limb takes two places, which brings the count to 15. It sizes the rig and mesh arrays,
    // so a new bone goes before it.
    kBoneCount = kFoot + 2
};

// One variant's art, made off the scene (on a worker): a merged mesh per bone (or none) and the
// painted texture they share.
struct VariantArt {
    // Becomes the name of the variant's scene object.
    std::string id;
    // Null for a bone without parts; AddVariant makes no object there.
    std::array<std::shared_ptr<const Engine::Mesh>, kBoneCount> meshes;
    std::shared_ptr<Engine::Texture> texture;
    glm::vec4 tint{1.0f};
};

// Every bone's merged parts, drawn with the variant's one material.
class VariantMesh {
public:
    BoneMesh& On(std::size_t bone) { return bones_[bone]; }
    void Finish(VariantArt& art) const
    {
        for (std::size_t b = 0; b < kBoneCount; ++b)
            if (!bones_[b].Empty()) art.meshes[b] = std::make_shared<const Engine::Mesh>(bones_[b].Build());
    }

private:
    std::array<BoneMesh, kBoneCount> bones_;
};

Material FigureMaterial(std::shared_ptr<Engine::Texture> texture, glm::vec4 tint = glm::vec4(1.0f))
{
    auto m = Engine::Material::Textured(std::move(texture));
    // Smooth shading: the two-step toon ramp drew its step as a hard dark band across the face and
    // chest wherever the sun grazed them.
    m->shading = Engine::ShadingModel::Soft;
    m->baseColor = tint;
    m->fill = 0.2f; // a soft light from the camera, so the face and chest read in close-ups
    return m;
}

// The variant's picture: painted at once for the looks worn until the profile's choice is shown,
// else on the main thread when something first draws it (most variants are never worn, and a
// picture waiting unworn was memory for nothing).
std::shared_ptr<Engine::Texture> Painted(std::function<Engine::Image()> paint, const char* name, bool now)
{
    if (now) return std::make_shared<Engine::Texture>(paint(), Engine::TextureSettings{}, name);
    auto texture = std::make_shared<Engine::Texture>(Engine::Image(), Engine::TextureSettings{}, name);
    // The texture owns the call, so it outlives it.
    Engine::Texture& target = *texture;
    // The lambda holds a plain reference because a shared_ptr would make the texture own itself
    // and never be freed. The painter may run long after the caller has returned, so it must carry
    // its data by value, as those of MakeBody and MakeKit do.
    texture->SetFirstUse([&target, painter = std::move(paint)] { target.SetPixels(painter()); });
    return texture;
}

// A second colour that stands out from the shirt, for kits whose data names none.
glm::vec4 Accent(glm::vec4 shirt, glm::vec4 sleeves)
{
    // Alpha is left out of the comparison. Sleeves that differ enough from the shirt serve as the
    // accent themselves.
    if (glm::length(glm::vec3(shirt - sleeves)) > 0.2f) return sleeves;
    const float lum = 0.3f * shirt.r + 0.6f * shirt.g + 0.1f * shirt.b;
    // A light shirt gets a darker shade of itself and a dark one gets white. Orange (1, 0.45,
    // 0.05) has 0.3 + 0.27 + 0.005 = 0.575, just over the limit, so its accent is about (0.55,
    // 0.25, 0.03).
    return lum > 0.55f ? glm::vec4(glm::vec3(shirt) * 0.55f, 1.0f) : glm::vec4(1.0f);
}

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }
// A lathe turned to run along +z (its front then faces down).
glm::mat4 AlongZ(glm::vec3 position) { return glm::rotate(At(position), kPi * 0.5f, glm::vec3(1.0f, 0.0f, 0.0f)); }
using Rig = std::array<Engine::SceneObject*, kBoneCount>;

// The skeleton of one variant, at rest: standing straight, arms down, facing +z.
Rig BuildRig(Engine::Scene& scene, Engine::SceneObject& variant)
{
    Rig r{};
    auto bone = [&](std::size_t which, const std::string& name, Engine::SceneObject& parent, glm::vec3 at) {
        Engine::SceneObject& b = scene.CreateObject(name, &parent);
        b.GetTransform().SetLocalPosition(at);
        r[which] = &b;
    };
    // A parent has to be made before its children, as its entry in `r` is null until then.
    // Positions are relative to the parent; at rest the heights add up to spine 1.05, chest 1.27,
    // neck 1.51 and head 1.60.
    bone(kHips, "Hips", variant, {0.0f, 0.95f, 0.0f});
    bone(kSpine, "Spine", *r[kHips], {0.0f, 0.10f, 0.0f});
    bone(kChest, "Chest", *r[kSpine], {0.0f, 0.22f, 0.0f});
    bone(kNeck, "Neck", *r[kChest], {0.0f, 0.24f, 0.0f});
    bone(kHead, "Head", *r[kNeck], {0.0f, 0.09f, 0.0f});
    const char* sides[2] = {".L", ".R"};
    for (std::size_t i = 0; i < 2; ++i) {
        const float s = i == 0 ? -1.0f : 1.0f;
        const std::string side = sides[i];
        bone(kUpperArm + i, "UpperArm" + side, *r[kChest], {s * 0.215f, 0.19f, 0.0f});
        bone(kLowerArm + i, "LowerArm" + side, *r[kUpperArm + i], {0.0f, -0.28f, 0.0f});
        bone(kUpperLeg + i, "UpperLeg" + side, *r[kHips], {s * 0.095f, -0.04f, 0.0f});
        bone(kLowerLeg + i, "LowerLeg" + side, *r[kUpperLeg + i], {0.0f, -0.44f, 0.0f});
        // 0.95 - 0.04 - 0.44 - 0.43 leaves the ankle 0.04 above the model's origin, which is the
        // room the boot's sole needs.
        bone(kFoot + i, "Foot" + side, *r[kLowerLeg + i], {0.0f, -0.43f, 0.0f});
    }
    return r;
}

// One variant of the model: its skeleton, and its art on the bones with one material.
void AddVariant(Engine::Scene& scene, Engine::SceneObject& model, const VariantArt& art, const char* layer)
{
    Engine::SceneObject& variant = scene.CreateObject(art.id, &model);
    variant.SetLayer(layer);
    const Rig rig = BuildRig(scene, variant);
    // One material for the variant's parts, made anew for each model; the meshes and the texture
    // are shared between models through the art.
    const Material material = FigureMaterial(art.texture, art.tint);
    for (std::size_t b = 0; b < kBoneCount; ++b) {
        if (!art.meshes[b]) continue;
        // The figure casts its shadow on the pitch but takes none: in close-ups the sun's shadow
        // map is too coarse for a face, and the hair's and head's shadows laid dark bands across
        // the forehead and chest.
        scene.CreateObject("Part", rig[b])
            .AddComponent<Engine::MeshRenderer>(art.meshes[b], material)
            .SetReceiveShadows(false);
    }
}

using Skin = BodyPainter;

// The head, round with a narrower jaw, in the latitudes the skin's face is painted in.
void Head(BoneMesh& head)
{
    constexpr int kRings = 14;
    std::vector<Ring> profile;
    for (int i = 0; i <= kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        const float phi = (t - 0.5f) * kPi;
        // Narrows only the width and only below the middle: the factor is 1 at the middle, 0.89 at
        // 45 degrees down and 0.78 at the bottom.
        const float jaw = phi < 0.0f ? 1.0f - 0.22f * std::sin(phi) * std::sin(phi) : 1.0f;
        profile.push_back({0.12f + std::sin(phi) * 0.138f, std::cos(phi) * 0.118f * jaw, std::cos(phi) * 0.128f, 0.0f,
                           phi < 0.0f ? 0.008f * std::sin(-phi) : 0.0f});
    }
    head.Lathe(profile, 20, [](float around, float y) {
        // Undoes the height formula of the profile above, so 0.12 and 0.138 must change in both. v
        // then runs evenly with latitude, from 0.26 at the chin over 0.625 at the middle to 0.99
        // at the crown. The clamp is there because rounding at the poles could push asin out of
        // its range and give NaN.
        const float phi = std::asin(glm::clamp((y - 0.12f) / 0.138f, -1.0f, 1.0f));
        return glm::vec2(around, 0.26f + 0.73f * (phi / kPi + 0.5f));
    });
    // The ears, centred almost on the head's side radius of 0.118, so about half of each is sunk
    // in.
    for (float s : {-1.0f, 1.0f})
        head.Ellipsoid({s * 0.117f, 0.112f, -0.008f}, {0.018f, 0.034f, 0.026f}, 6, 4,
                       Flat(Skin::SwatchUv(Skin::SkinShade)));
    head.Ellipsoid({0.0f, 0.1f, 0.121f}, {0.013f, 0.022f, 0.014f}, 6, 4, Flat(Skin::SwatchUv(Skin::Skin))); // nose
}

// A shell over the top of the head down to a hairline (front, over the ears, at the nape), lifted
// `thickness` off the scalp, with a lip back to the scalp so its edge has depth.
void HairCap(BoneMesh& head, float thickness, float front, float side, float back, glm::vec2 uv)
{
    constexpr int kRings = 6;
    head.Surface(
        20, kRings + 1,
        [=](float around, int i) {
            const float a = (around - 0.5f) * 2.0f * kPi;
            const float c = std::cos(a);
            // The hairline is a latitude in radians, blended by the cosine of the direction: 1 is
            // the front, 0 the side and -1 the nape. For "short" at 45 degrees from the front it
            // is 0.12 + 0.5 * 0.71, about 0.47.
            const float line = c > 0.0f ? side + (front - side) * c : side + (back - side) * -c;
            // Rows 0 and 1 share the hairline's latitude. Row 0 lies on the scalp and row 1 is
            // lifted, and the strip between them is the lip; this is why Surface gets one row more
            // than kRings.
            const int step = i == 0 ? 0 : i - 1;
            const float phi = line + (kPi * 0.5f - line) * static_cast<float>(step) / kRings;
            const float lift = i == 0 ? 0.0f : thickness * (1.0f - 0.3f * std::sin(std::max(0.0f, -phi)));
            // The radii and the centre height repeat those in Head, so a change to the head's size
            // has to be made here as well.
            return glm::vec3(std::sin(a) * std::cos(phi) * (0.118f + lift), 0.12f + std::sin(phi) * (0.138f + lift),
                             std::cos(a) * std::cos(phi) * (0.128f + lift));
        },
        Flat(uv));
}

void Hair(BoneMesh& head, const Footballer::BodyLook& look)
{
    // A style that matches no branch adds no hair mesh.
    const std::string& style = look.hairStyle;
    const glm::vec2 hair = Skin::SwatchUv(Skin::Hair);
    const glm::vec2 under = Skin::SwatchUv(Skin::HairShade);
    if (style == "short") {
        HairCap(head, 0.02f, 0.62f, 0.12f, -0.55f, hair);
        head.Ellipsoid({-0.02f, 0.245f, 0.075f}, {0.085f, 0.03f, 0.05f}, 10, 4, Flat(hair)); // the quiff
    } else if (style == "curly") {
        HairCap(head, 0.03f, 0.6f, 0.1f, -0.5f, hair);
        for (int i = 0; i < 12; ++i) {
            // Twelve balls round the head, even ones high and odd ones lower. Every third takes
            // the darker swatch, so the curls stand out from each other.
            const float a = static_cast<float>(i) / 12.0f * 2.0f * kPi;
            const float phi = i % 2 == 0 ? 0.75f : 0.35f;
            const glm::vec3 at{std::sin(a) * std::cos(phi) * 0.15f, 0.12f + std::sin(phi) * 0.165f,
                               std::cos(a) * std::cos(phi) * 0.155f - 0.01f};
            head.Ellipsoid(at, glm::vec3(0.045f), 8, 5, Flat(i % 3 == 0 ? under : hair));
        }
        head.Ellipsoid({0.0f, 0.285f, -0.01f}, {0.07f, 0.035f, 0.07f}, 8, 4, Flat(hair));
    } else if (style == "long") {
        HairCap(head, 0.025f, 0.66f, -0.2f, -0.6f, hair);
        // The hair hanging behind the head: its centre is kept at negative z, and the rings of
        // zero radius close it at both ends.
        head.Lathe({{-0.12f, 0.0f, 0.0f, 0.0f, -0.07f},
                    {-0.1f, 0.12f, 0.05f, 0.0f, -0.07f},
                    {0.0f, 0.15f, 0.08f, 0.0f, -0.06f},
                    {0.12f, 0.15f, 0.1f, 0.0f, -0.04f},
                    {0.2f, 0.0f, 0.0f, 0.0f, -0.04f}},
                   12, Flat(under));
    } else if (style == "mohawk") {
        // Turned by AlongZ, the profile's y runs from back to front and a negative cz lifts. The
        // crest is at most 0.028 to either side and peaks near 0.30, above the head's top at
        // 0.258.
        head.Lathe({{-0.13f, 0.0f, 0.0f, 0.0f, -0.03f},
                    {-0.1f, 0.022f, 0.045f, 0.0f, -0.03f},
                    {0.03f, 0.028f, 0.07f, 0.0f, -0.015f},
                    {0.13f, 0.02f, 0.04f, 0.0f, 0.0f},
                    {0.16f, 0.0f, 0.0f, 0.0f, 0.0f}},
                   8, Flat(hair), AlongZ({0.0f, 0.215f, 0.0f}));
    }
}

// A limb or a cuff along y through (y, radius) pairs, round in section.
std::vector<Ring> Round(std::initializer_list<std::pair<float, float>> points)
{
    std::vector<Ring> rings;
    for (const auto& [y, r] : points) rings.push_back({y, r, r});
    return rings;
}

// Makes only what a kit leaves bare: neck, head, arms, thighs and knees. Torso, hips, shins and
// feet have no skin mesh, so a body shown without a kit has gaps there.
VariantArt MakeBody(const Footballer::BodyLook& look, bool paintNow)
{
    VariantMesh parts;
    const glm::vec2 skin = Skin::SwatchUv(Skin::Skin);
    parts.On(kNeck).Lathe(Round({{-0.07f, 0.06f}, {0.0f, 0.054f}, {0.08f, 0.05f}, {0.12f, 0.0f}}), 10, Flat(skin));
    Head(parts.On(kHead));
    Hair(parts.On(kHead), look);
    for (std::size_t i = 0; i < 2; ++i) {
        // Limbs run a little past their joints: this one ends at -0.30 while the elbow is at
        // -0.28, and the forearm starts 0.03 above the elbow. The overlap keeps a bent joint from
        // opening.
        parts.On(kUpperArm + i)
            .Lathe(Round({{0.04f, 0.0f},
                          {0.02f, 0.05f},
                          {-0.03f, 0.06f},
                          {-0.14f, 0.054f},
                          {-0.26f, 0.044f},
                          {-0.3f, 0.0f}}),
                   10, Flat(skin));
        BoneMesh& forearm = parts.On(kLowerArm + i);
        forearm.Lathe(
            Round({{0.03f, 0.0f}, {0.0f, 0.044f}, {-0.07f, 0.048f}, {-0.2f, 0.035f}, {-0.25f, 0.031f}, {-0.27f, 0.0f}}),
            10, Flat(skin));
        forearm.Ellipsoid({0.0f, -0.3f, 0.008f}, {0.036f, 0.055f, 0.044f}, 8, 5, Flat(skin)); // hand
        parts.On(kUpperLeg + i)
            .Lathe({{0.02f, 0.0f, 0.0f},
                    {0.0f, 0.08f, 0.08f},
                    {-0.2f, 0.071f, 0.074f, 0.0f, 0.005f},
                    {-0.38f, 0.056f, 0.058f},
                    {-0.44f, 0.052f, 0.054f},
                    {-0.47f, 0.0f, 0.0f}},
                   12, Flat(skin));
        parts.On(kLowerLeg + i).Ellipsoid({0.0f, 0.0f, 0.006f}, {0.056f, 0.06f, 0.058f}, 10, 5, Flat(skin)); // knee
    }
    // The painter's own type, not Footballer::BodyLook. It is filled field by field and captured
    // by value, since a picture painted later must not refer to `look`, which is gone once MakeArt
    // returns.
    BodyLook painted;
    painted.skin = look.skin;
    painted.hair = look.hair;
    painted.hairStyle = look.hairStyle;
    VariantArt art;
    art.id = look.id;
    parts.Finish(art);
    art.texture = Painted([painted] { return BodyPainter::PaintSkin(painted); }, "Skin", paintNow);
    art.tint = {1.08f, 1.0f, 0.92f,
                1.0f}; // a touch warmer than painted: the sky's cool ambient light turned light skin grey
    return art;
}

using Cloth = KitPainter;

// Dresses the bones the body leaves bare and lays sleeves and shorts over arms and thighs. Their
// radii are larger than the skin's at the same height, for example 0.1 over a thigh of 0.08, so no
// skin shows through.
VariantArt MakeKit(const Footballer::KitLook& look, bool paintNow)
{
    VariantMesh parts;
    // The shirt: the waist on the spine, the chest and shoulders on the chest, the picture's rows
    // spread from the hem (spine height -0.12) to the collar (chest height 0.29).
    constexpr float kHem = -0.12f, kCollar = 0.22f + 0.29f;
    // `base` is the bone's height above the spine, which puts waist and chest on one scale and
    // lets a pattern run on across both meshes. The span is 0.51 + 0.12 = 0.63: the hem (-0.12 on
    // the spine) gives 0, and the collar (0.29 on the chest, base 0.22) gives 1.
    auto shirtOn = [](float base) {
        return [base](float around, float y) {
            return glm::vec2(around, Cloth::ClothV((y + base - kHem) / (kCollar - kHem)));
        };
    };
    // The waist reaches up to 0.13, while the slightly wider chest starts at 0.22 - 0.145 = 0.075
    // on the same scale. The overlap covers the joint when the chest bone turns.
    parts.On(kSpine).Lathe(
        {{kHem, 0.152f, 0.108f}, {-0.02f, 0.148f, 0.106f}, {0.08f, 0.152f, 0.108f}, {0.13f, 0.142f, 0.1f}}, 16,
        shirtOn(0.0f));
    BoneMesh& chest = parts.On(kChest);
    chest.Lathe({{-0.145f, 0.159f, 0.114f},
                 {-0.05f, 0.166f, 0.118f},
                 {0.06f, 0.186f, 0.126f, 0.0f, 0.004f},
                 {0.15f, 0.185f, 0.12f},
                 {0.21f, 0.178f, 0.106f},
                 {0.255f, 0.15f, 0.086f},
                 {0.285f, 0.085f, 0.07f},
                 {0.29f, 0.0f, 0.0f}},
                16, shirtOn(0.22f));
    const glm::vec2 accent = Cloth::SwatchUv(Cloth::Accent);
    // The last ring turns back down with a smaller radius, which gives the collar an inner rim.
    chest.Lathe({{0.255f, 0.083f, 0.072f, 0.0f, 0.004f},
                 {0.285f, 0.072f, 0.064f, 0.0f, 0.006f},
                 {0.3f, 0.062f, 0.056f, 0.0f, 0.006f},
                 {0.28f, 0.05f, 0.046f, 0.0f, 0.006f}},
                14, Flat(accent)); // collar
    const glm::vec2 shorts = Cloth::SwatchUv(Cloth::Shorts);
    parts.On(kHips).Lathe({{-0.11f, 0.0f, 0.0f},
                           {-0.1f, 0.1f, 0.075f},
                           {-0.07f, 0.162f, 0.118f},
                           {-0.02f, 0.172f, 0.126f},
                           {0.05f, 0.164f, 0.12f},
                           {0.1f, 0.16f, 0.116f},
                           {0.12f, 0.0f, 0.0f}},
                          16, Flat(shorts));
    const glm::vec2 sleeves = Cloth::SwatchUv(Cloth::Sleeves);
    const glm::vec2 hem = Cloth::SwatchUv(Cloth::Hem);
    const glm::vec2 socks = Cloth::SwatchUv(Cloth::Socks);
    const glm::vec2 boot = Cloth::SwatchUv(Cloth::Boot);
    const glm::vec2 sole = Cloth::SwatchUv(Cloth::Sole);
    for (std::size_t i = 0; i < 2; ++i) {
        parts.On(kUpperArm + i)
            .Lathe(Round({{0.045f, 0.0f},
                          {0.035f, 0.052f},
                          {0.0f, 0.068f},
                          {-0.08f, 0.066f},
                          {-0.13f, 0.062f},
                          {-0.15f, 0.062f},
                          {-0.16f, 0.046f}}),
                   12, [=](float, float y) { return y < -0.128f ? accent : sleeves; });
        // A colour is picked per ring, so the strip between two rings with different swatches runs
        // through the picture between them. The rings at -0.22 and -0.235 lie close together,
        // which keeps that strip thin.
        parts.On(kUpperLeg + i)
            .Lathe(Round({{0.06f, 0.0f},
                          {0.03f, 0.1f},
                          {-0.1f, 0.102f},
                          {-0.22f, 0.1f},
                          {-0.235f, 0.1f},
                          {-0.265f, 0.099f},
                          {-0.27f, 0.064f}}),
                   12, [=](float, float y) { return y < -0.23f ? hem : shorts; });
        // The rings from -0.06 up take the accent and form the band. The sock is open at the top,
        // but its last ring (0.05) lies inside the body's knee (0.056), which hides the hole.
        parts.On(kLowerLeg + i)
            .Lathe({{-0.42f, 0.0f, 0.0f},
                    {-0.4f, 0.04f, 0.042f},
                    {-0.3f, 0.046f, 0.048f},
                    {-0.14f, 0.064f, 0.066f, 0.0f, -0.008f},
                    {-0.07f, 0.062f, 0.064f, 0.0f, -0.004f},
                    {-0.06f, 0.062f, 0.064f},
                    {-0.02f, 0.06f, 0.062f},
                    {0.0f, 0.05f, 0.05f}},
                   12, [=](float, float y) { return y > -0.068f ? accent : socks; });
        BoneMesh& foot = parts.On(kFoot + i);
        // The boot along +z from heel to toe (the lathe's cz is its height, negative up), its
        // upper round the ankle and a white sole under it.
        foot.Lathe({{-0.085f, 0.0f, 0.0f, 0.0f, -0.005f},
                    {-0.075f, 0.043f, 0.042f, 0.0f, -0.005f},
                    {-0.03f, 0.054f, 0.046f, 0.0f, -0.008f},
                    {0.05f, 0.057f, 0.04f, 0.0f, -0.002f},
                    {0.13f, 0.053f, 0.031f, 0.0f, 0.008f},
                    {0.18f, 0.043f, 0.024f, 0.0f, 0.014f},
                    {0.2f, 0.0f, 0.0f, 0.0f, 0.016f}},
                   12, Flat(boot), AlongZ({0.0f, 0.0f, 0.0f}));
        foot.Lathe(Round({{0.0f, 0.046f}, {0.06f, 0.044f}, {0.075f, 0.04f}}), 10, Flat(boot));
        // The underside lies 0.034 + 0.01 = 0.044 below the ankle, which stands 0.04 above the
        // origin, so the sole just reaches the ground.
        foot.Lathe({{-0.085f, 0.0f, 0.0f, 0.0f, 0.032f},
                    {-0.078f, 0.045f, 0.01f, 0.0f, 0.032f},
                    {0.05f, 0.06f, 0.01f, 0.0f, 0.034f},
                    {0.17f, 0.047f, 0.01f, 0.0f, 0.034f},
                    {0.205f, 0.0f, 0.0f, 0.0f, 0.034f}},
                   10, Flat(sole), AlongZ({0.0f, 0.0f, 0.0f}));
    }
    KitLook painted;
    painted.shirt = look.shirt;
    painted.sleeves = look.sleeves;
    painted.shorts = look.shorts;
    painted.socks = look.socks;
    // An accent from the data wins; Accent's choice is used only when there is none.
    painted.accent = look.accent.value_or(Accent(look.shirt, look.sleeves));
    painted.pattern = look.pattern;
    VariantArt art;
    art.id = look.id;
    parts.Finish(art);
    art.texture = Painted([painted] { return KitPainter::PaintCloth(painted); }, "Cloth", paintNow);
    return art;
}

// The printed back number and name, riding on the worn kit's chest.
void BackPrint(Engine::Scene& scene, Engine::SceneObject& model)
{
    struct Print {
        const char* name;
        const char* text;
        float size;
        glm::vec3 offset;
    };
    // The prints stand 0.142 behind the chest's centre. The chest is at most 0.126 deep there, so
    // the text isn't buried in the shirt.
    for (const Print& print : {Print{"BackNumber", "14", 0.2f, {0.0f, -0.02f, -0.142f}},
                               Print{"BackName", "Player name", 0.08f, {0.0f, 0.14f, -0.142f}}}) {
        Engine::SceneObject& object = scene.CreateObject(print.name, &model);
        auto& text = object.AddComponent<Engine::WorldText>(print.text, print.size, glm::vec4(1.0f));
        text.SetBillboard(false);
        text.SetOutlineColor({0.0f, 0.0f, 0.0f, 0.55f});
        auto& attachment = object.AddComponent<Code::Game::Character::BoneAttachment>();
        attachment.AssignModel(&model);
        attachment.Offset = print.offset;
        // 1.27 is the chest's height at rest (0.95 + 0.10 + 0.22), so the print starts out in its
        // place on the back. A change to those bones has to be repeated here.
        object.GetTransform().SetLocalPosition(print.offset + glm::vec3(0.0f, 1.27f, 0.0f));
    }
}

// Animation data: clips of keys [time, [x, y, z]].
std::vector<Code::Game::Character::BoneKey> Keys(const nlohmann::json& list, const DataReader& r)
{
    std::vector<Code::Game::Character::BoneKey> keys;
    for (const nlohmann::json& key : list) {
        // The tests stop at the first that fails, so key[0] and key[1] are read only once the key
        // is known to be a list of two. A bad key is dropped and the rest of the track is kept, in
        // the file's order.
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_array() || key[1].size() != 3) {
            r.Warn("an animation key is not [time, [x, y, z]]; it is left out");
            continue;
        }
        keys.push_back({key[0].get<float>(), {key[1][0].get<float>(), key[1][1].get<float>(), key[1][2].get<float>()}});
    }
    return keys;
}

void LoadAnimation(Code::Game::Character::CharacterAnimator& animator, const std::filesystem::path& contentFolder)
{
    const std::string path = (contentFolder / kAnimationFile).string();
    const nlohmann::json doc = DataReader::LoadFile(path);
    const DataReader r(path);
    animator.CrossFade = r.Float(doc, "crossFade", 0.15f);
    for (const nlohmann::json& c : r.Array(doc, "clips")) {
        Code::Game::Character::AnimationClip clip;
        clip.name = r.String(c, "name", "");
        clip.length = r.Float(c, "length", 1.0f);
        clip.loop = r.Bool(c, "loop", true);
        clip.next = r.String(c, "next", "");
        for (const nlohmann::json& t : r.Array(c, "tracks"))
            clip.tracks.push_back(
                {r.String(t, "bone", ""), Keys(r.Array(t, "rotation"), r), Keys(r.Array(t, "position"), r)});
        if (clip.name.empty()) {
            r.Warn("a clip without a name is left out");
            continue;
        }
        animator.AddClip(std::move(clip));
    }
    animator.SetDefaultState(r.String(doc, "default", "Idle"));
    // Triggers and bools map a parameter's name to a state's name. An entry that isn't a string is
    // passed over without a warning.
    for (const auto& [trigger, state] : r.Object(doc, "triggers").items())
        if (state.is_string()) animator.AddTrigger(trigger, state.get<std::string>());
    for (const auto& [parameter, state] : r.Object(doc, "bools").items())
        if (state.is_string()) animator.AddBool(parameter, state.get<std::string>());
}

nlohmann::json Catalogue(const std::filesystem::path& contentFolder, const char* file)
{
    const std::string path = (contentFolder / "data/catalogue" / file).string();
    std::ifstream probe(path);
    // A file that can't be opened gives an empty list without a warning, and the callers then fall
    // back to their built-in look.
    if (!probe) return nlohmann::json::array();
    std::stringstream text;
    text << probe.rdbuf();
    // With exceptions turned off, broken JSON yields a discarded value. That is neither an object
    // nor a list, so it ends in the warning below like any other wrong shape.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // Both a plain list and an object holding it under "items" are accepted.
    if (doc.is_object() && doc.contains("items")) doc = doc["items"];
    if (!doc.is_array()) {
        Engine::Log::Warning("Catalogue \"" + path + "\" is not a list; the default footballer is used");
        return nlohmann::json::array();
    }
    return doc;
}

} // namespace

std::vector<Footballer::BodyLook> Footballer::LoadBodies(const std::filesystem::path& contentFolder)
{
    std::vector<BodyLook> out;
    const DataReader r("data/catalogue/faces.json");
    for (const nlohmann::json& record : Catalogue(contentFolder, "faces.json")) {
        BodyLook look;
        look.id = r.String(record, "ID", "");
        const nlohmann::json& l = r.Object(record, "look");
        look.skin = r.Color(l, "skin", look.skin);
        look.hair = r.Color(l, "hair", look.hair);
        look.hairStyle = r.String(l, "hairStyle", look.hairStyle);
        // The ID later names the variant's object, so a record without one is dropped.
        if (!look.id.empty()) out.push_back(look);
    }
    // The result is never empty, so Build has a first body to show.
    if (out.empty())
        out.push_back({"body-1-Netherlands", {0.95f, 0.78f, 0.64f, 1.0f}, {0.86f, 0.66f, 0.30f, 1.0f}, "short"});
    return out;
}

std::vector<Footballer::KitLook> Footballer::LoadKits(const std::filesystem::path& contentFolder)
{
    std::vector<KitLook> out;
    const DataReader r("data/catalogue/clothing.json");
    for (const nlohmann::json& record : Catalogue(contentFolder, "clothing.json")) {
        KitLook look;
        look.id = r.String(record, "ID", "");
        const nlohmann::json& l = r.Object(record, "look");
        look.shirt = r.Color(l, "shirt", look.shirt);
        // Falls back to the shirt read just above, so the shirt has to come first.
        look.sleeves = r.Color(l, "sleeves", look.shirt);
        look.shorts = r.Color(l, "shorts", look.shorts);
        look.socks = r.Color(l, "socks", look.socks);
        look.pattern = r.String(l, "pattern", look.pattern);
        // Left unset when the data names none, which is how MakeKit knows to work one out.
        if (l.contains("accent")) look.accent = r.Color(l, "accent", look.shirt);
        if (!look.id.empty()) out.push_back(look);
    }
    if (out.empty())
        out.push_back({"clothing-1-Netherlands",
                       {1.0f, 0.45f, 0.05f, 1.0f},
                       {1.0f, 0.45f, 0.05f, 1.0f},
                       {1.0f, 1.0f, 1.0f, 1.0f},
                       {1.0f, 0.45f, 0.05f, 1.0f},
                       "plain",
                       std::nullopt});
    return out;
}

// Both lists keep the order of the loaded looks; Build shows the first entry of each.
struct Footballer::Art {
    std::vector<VariantArt> bodies, kits;
};

namespace {

// The variants are shared out among a few workers; each variant is made whole by one of them, so
// the art is the same however many there are.
std::shared_ptr<const Footballer::Art> MakeArt(const std::filesystem::path& contentFolder)
{
    const std::vector<Footballer::BodyLook> bodies = Footballer::LoadBodies(contentFolder);
    const std::vector<Footballer::KitLook> kits = Footballer::LoadKits(contentFolder);
    auto art = std::make_shared<Footballer::Art>();
    // Sized before the workers start. Each index is then written by exactly one of them and the
    // vectors never move, so no lock is needed.
    art->bodies.resize(bodies.size());
    art->kits.resize(kits.size());
    auto make = [&](std::size_t first, std::size_t step) {
        // Bodies and kits are numbered as one row and dealt out in steps. With 3 bodies, 4 kits
        // and 4 shares, share 0 makes indices 0 and 4, and share 3 makes index 3, the first kit.
        // The first body and first kit are painted at once because Build shows them.
        for (std::size_t v = first; v < bodies.size() + kits.size(); v += step) {
            if (v < bodies.size())
                art->bodies[v] = MakeBody(bodies[v], v == 0);
            else
                art->kits[v - bodies.size()] = MakeKit(kits[v - bodies.size()], v == bodies.size());
        }
    };
    constexpr std::size_t kWorkers = 4;
    std::vector<std::future<void>> workers;
    // `w` is captured by value because the loop goes on changing it. `make` is captured by
    // reference, so it must outlive the tasks.
    for (std::size_t w = 1; w < kWorkers; ++w) workers.push_back(Engine::OnWorker([&make, w] { make(w, kWorkers); }));
    make(0, kWorkers);
    // The wait keeps `make`, the looks and the art alive until every share is done, and get()
    // passes on an exception thrown in a worker.
    for (std::future<void>& w : workers) w.get();
    return art;
}

MadeAhead<std::shared_ptr<const Footballer::Art>>& Pending()
{
    // Made on the first call, and by the language's rule only once even if two threads arrive
    // together. StartMaking and TakeArt meet in this one object.
    static MadeAhead<std::shared_ptr<const Footballer::Art>> pending(MakeArt);
    return pending;
}

} // namespace

void Footballer::StartMaking(const std::filesystem::path& contentFolder) { Pending().Start(contentFolder); }

std::shared_ptr<const Footballer::Art> Footballer::TakeArt(const std::filesystem::path& contentFolder)
{
    return Pending().Take(contentFolder);
}

Engine::SceneObject& Footballer::Build(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                       const std::filesystem::path& contentFolder)
{
    // The temporary shared_ptr lives until the inner Build returns, so the reference to the art
    // stays valid throughout. Afterwards the renderers hold the meshes they need.
    return Build(scene, name, position, contentFolder, *TakeArt(contentFolder));
}

Engine::SceneObject& Footballer::Build(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                       const std::filesystem::path& contentFolder, const Art& art)
{
    Engine::SceneObject& model = scene.CreateObject(name);
    model.GetTransform().SetPosition(position);
    bool first = true;
    for (const VariantArt& body : art.bodies) {
        AddVariant(scene, model, body, "Body");
        // AddVariant adds exactly one direct child to the model, so the last child is the variant
        // just made. Another direct child created in there would break this.
        model.Child(model.ChildCount() - 1).SetActive(first);
        first = false;
    }
    first = true;
    for (const VariantArt& kit : art.kits) {
        AddVariant(scene, model, kit, "Clothing");
        model.Child(model.ChildCount() - 1).SetActive(first);
        first = false;
    }
    BackPrint(scene, model);
    // One animator sits on the model instead of one per variant, and AnimatorOf looks for it
    // there.
    auto& animator = model.AddComponent<Code::Game::Character::CharacterAnimator>();
    LoadAnimation(animator, contentFolder);
    return model;
}

Code::Game::Character::CharacterAnimator* Footballer::AnimatorOf(Engine::SceneObject& model)
{
    return model.GetComponent<Code::Game::Character::CharacterAnimator>();
}

} // namespace Content
