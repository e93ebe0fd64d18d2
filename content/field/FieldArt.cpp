#include "content/field/FieldArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/field/FieldTextures.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextureGenerator.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLineLift = 0.012f;

using Engine::MeshBuilder;

std::shared_ptr<const Engine::Mesh> Share(Engine::Mesh mesh)
{
    return std::make_shared<const Engine::Mesh>(std::move(mesh));
}

// A flat white strip on the grass from a to b (both on the ground), `width` wide.
void AddStrip(MeshBuilder& b, glm::vec2 a, glm::vec2 c, float width)
{
    const glm::vec2 along = glm::normalize(c - a);
    const glm::vec2 side = glm::vec2(-along.y, along.x) * (width * 0.5f);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const auto v0 = b.AddVertex({a.x - side.x, kLineLift, a.y - side.y}, up, {0, 0});
    const auto v1 = b.AddVertex({a.x + side.x, kLineLift, a.y + side.y}, up, {1, 0});
    const auto v2 = b.AddVertex({c.x + side.x, kLineLift, c.y + side.y}, up, {1, 1});
    const auto v3 = b.AddVertex({c.x - side.x, kLineLift, c.y - side.y}, up, {0, 1});
    b.AddQuad(v0, v1, v2, v3); // facing up, like the grass, so the chalk is lit from above
}

// One unbroken ribbon along a circle's arc: neighbouring pieces share their edge, so the curve
// shows no notches where the pieces meet, even right under the camera.
void AddArc(MeshBuilder& b, glm::vec2 centre, float radius, float width, float from, float to, int pieces)
{
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
    std::uint32_t previousInner = 0, previousOuter = 0;
    for (int i = 0; i <= pieces; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        const glm::vec2 along{std::cos(a), std::sin(a)};
        const glm::vec2 in = centre + inner * along, out = centre + outer * along;
        const float v = static_cast<float>(i) / static_cast<float>(pieces);
        const auto vi = b.AddVertex({in.x, kLineLift, in.y}, up, {0.0f, v});
        const auto vo = b.AddVertex({out.x, kLineLift, out.y}, up, {1.0f, v});
        if (i > 0) b.AddQuad(previousInner, vi, vo, previousOuter);
        previousInner = vi;
        previousOuter = vo;
    }
}

// A filled chalk disc (the centre spot).
void AddDisc(MeshBuilder& b, glm::vec2 centre, float radius, int pieces)
{
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const auto middle = b.AddVertex({centre.x, kLineLift, centre.y}, up, {0.5f, 0.5f});
    std::uint32_t previous = 0;
    for (int i = 0; i <= pieces; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(pieces);
        const auto v = b.AddVertex({centre.x + radius * std::cos(a), kLineLift, centre.y + radius * std::sin(a)}, up,
                                   {0.5f, 0.5f});
        if (i > 0) b.AddTriangle(middle, v, previous);
        previous = v;
    }
}

// The markings of one segment, segment-local (z from 0 to length): both side lines, a line
// across every `lineEvery`, a circle around the middle line with its spot, and penalty-area
// shapes on the lines half way between, so the repeated pitch reads like a real one.
Engine::Mesh Lines(const FieldTuning& t)
{
    MeshBuilder b;
    const float half = t.pitchWidth * 0.5f;
    const float w = t.lineWidth;
    AddStrip(b, {-half, 0.0f}, {-half, t.segmentLength}, w);
    AddStrip(b, {half, 0.0f}, {half, t.segmentLength}, w);
    for (float z = 0.0f; z < t.segmentLength - 0.01f; z += t.lineEvery) AddStrip(b, {-half, z}, {half, z}, w);
    const glm::vec2 middle{0.0f, t.segmentLength * 0.5f};
    AddArc(b, middle, t.centreCircleRadius, w, 0.0f, 2.0f * kPi, 96);
    AddDisc(b, middle, 0.12f, 16); // a spot just wider than the line, not a blob beside the ball
    for (float z : {t.segmentLength * 0.25f, t.segmentLength * 0.75f}) {
        const float box = std::min(20.0f, half - 1.0f);
        AddStrip(b, {-box, z - 8.0f}, {box, z - 8.0f}, w);
        AddStrip(b, {-box, z - 8.0f}, {-box, z}, w);
        AddStrip(b, {box, z - 8.0f}, {box, z}, w);
        AddArc(b, {0.0f, z - 8.0f}, 5.5f, w, kPi * 1.15f, kPi * 1.85f, 24);
    }
    return b.Build("PitchLines");
}

// The visible top of a dune's capsule, sampled on a grid of `cellsX` across and `cellsZ` along.
Engine::Mesh Dune(const FieldTuning::Dune& d, int cellsX, int cellsZ)
{
    const FieldArt::DuneShape shape = FieldArt::ShapeOf(d);
    const float cylinderHalf = std::max(0.0f, shape.capsuleLength * 0.5f - shape.radius);
    return MeshBuilder::HeightStrip(d.width + 2.0f, d.length + 1.0f, cellsX, cellsZ, [=](float x, float z) {
        const float dx = std::max(0.0f, std::abs(x) - cylinderHalf);
        const float inside = shape.radius * shape.radius - dx * dx - z * z;
        return inside > 0.0f ? std::max(shape.centreY + std::sqrt(inside), -0.03f) : -0.03f;
    });
}

// One of `count` pieces of the grass along a segment, centred on itself; its texture coordinates
// carry on from the piece before, so the mowing bands run on unbroken.
Engine::Mesh PitchPiece(float width, float length, int index, int count)
{
    MeshBuilder b;
    const float half = length / static_cast<float>(count) * 0.5f, hw = width * 0.5f;
    const float v0 = static_cast<float>(index) / static_cast<float>(count);
    const float v1 = static_cast<float>(index + 1) / static_cast<float>(count);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const auto a = b.AddVertex({-hw, 0.0f, -half}, up, {0.0f, v0});
    const auto c = b.AddVertex({hw, 0.0f, -half}, up, {1.0f, v0});
    const auto e = b.AddVertex({hw, 0.0f, half}, up, {1.0f, v1});
    const auto f = b.AddVertex({-hw, 0.0f, half}, up, {0.0f, v1});
    b.AddQuad(a, f, e, c);
    return b.Build("Pitch");
}

// The rough ground beside the pitch, `width` across in all, on both sides of the grass (whose
// half width is `inner`; the strips reach a little under it so no gap shows at its edge): the
// ground under the grass would only be drawn over. Texture coordinates run across the whole width.
Engine::Mesh Outfield(float width, float length, float inner)
{
    MeshBuilder b;
    const float hw = width * 0.5f, hl = length * 0.5f;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    auto u = [&](float x) { return (x + hw) / width; };
    for (const auto& [x0, x1] : {std::pair{-hw, -inner}, std::pair{inner, hw}}) {
        const auto a = b.AddVertex({x0, 0.0f, -hl}, up, {u(x0), 0.0f});
        const auto c = b.AddVertex({x1, 0.0f, -hl}, up, {u(x1), 0.0f});
        const auto e = b.AddVertex({x1, 0.0f, hl}, up, {u(x1), 1.0f});
        const auto f = b.AddVertex({x0, 0.0f, hl}, up, {u(x0), 1.0f});
        b.AddQuad(a, f, e, c);
    }
    return b.Build("Outfield");
}

// Boards along both sides, every other one in the next colour.
std::vector<std::shared_ptr<const Engine::Mesh>> Boards(const FieldTuning& t, int colours)
{
    std::vector<MeshBuilder> builders(static_cast<std::size_t>(colours));
    const Engine::Mesh board = MeshBuilder::Box({0.2f, t.boardHeight, 9.6f});
    const float x = t.pitchWidth * 0.5f + t.boardOffset;
    int index = 0;
    for (float z = 5.0f; z < t.segmentLength; z += 10.0f, ++index)
        for (float side : {-1.0f, 1.0f}) {
            const glm::mat4 at = glm::translate(glm::mat4(1.0f), {side * x, t.boardHeight * 0.5f, z});
            builders[static_cast<std::size_t>((index + (side > 0 ? 1 : 0)) % colours)].Append(board, at);
        }
    // Each side's row on its own, so the boards' shadow reach stays beside them.
    const float half = 0.1f;
    const std::vector<Engine::Aabb> rows = {{{-x - half, 0.0f, 0.0f}, {-x + half, t.boardHeight, t.segmentLength}},
                                            {{x - half, 0.0f, 0.0f}, {x + half, t.boardHeight, t.segmentLength}}};
    std::vector<std::shared_ptr<const Engine::Mesh>> out;
    for (MeshBuilder& b : builders) {
        Engine::Mesh mesh = b.Build("Boards");
        mesh.SetParts(rows);
        out.push_back(Share(std::move(mesh)));
    }
    return out;
}

// Stepped stands behind the boards on both sides: the band of each step that faces the pitch
// carries two rows of fans (the crowd texture once per 1.6 units up and per 8 units along), the
// tops of the steps are plain concrete. Only what can be seen from the pitch is built.
Engine::Mesh Stands(const FieldTuning& t)
{
    constexpr float kStepHeight = 1.6f, kDepth = 3.0f, kTileLength = 8.0f;
    const glm::vec2 concrete{0.5f, 0.99f}; // the texture's step edge
    MeshBuilder b;
    const float x0 = t.pitchWidth * 0.5f + t.boardOffset + 5.0f;
    const float length = t.segmentLength;
    for (int step = 0; step < 4; ++step)
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side * (x0 + kDepth * static_cast<float>(step));
            const float outer = side * (x0 + kDepth * static_cast<float>(step + 1));
            const float bottom = kStepHeight * static_cast<float>(step), top = bottom + kStepHeight;
            const glm::vec3 facing{-side, 0.0f, 0.0f};
            const float u = length / kTileLength;
            // Corners in counter-clockwise order seen from the pitch.
            const float zA = side < 0.0f ? length : 0.0f, zB = side < 0.0f ? 0.0f : length;
            const float uA = side < 0.0f ? u : 0.0f, uB = side < 0.0f ? 0.0f : u;
            const auto f0 = b.AddVertex({inner, bottom, zA}, facing, {uA, 1.0f});
            const auto f1 = b.AddVertex({inner, bottom, zB}, facing, {uB, 1.0f});
            const auto f2 = b.AddVertex({inner, top, zB}, facing, {uB, 0.0f});
            const auto f3 = b.AddVertex({inner, top, zA}, facing, {uA, 0.0f});
            b.AddQuad(f0, f1, f2, f3);
            const glm::vec3 up{0.0f, 1.0f, 0.0f};
            const float xA = side < 0.0f ? outer : inner, xB = side < 0.0f ? inner : outer;
            const auto t0 = b.AddVertex({xA, top, length}, up, concrete);
            const auto t1 = b.AddVertex({xB, top, length}, up, concrete);
            const auto t2 = b.AddVertex({xB, top, 0.0f}, up, concrete);
            const auto t3 = b.AddVertex({xA, top, 0.0f}, up, concrete);
            b.AddQuad(t0, t1, t2, t3);
        }
    return b.Build("Stands");
}

// The net of a goal as four textured panels (back, roof, both sides) in the goal's frame, the
// mouth at z = 0 and the back at z = -depth; the net texture repeats once a mesh.
Engine::Mesh NetPanels(const FieldTuning& t, float mesh)
{
    MeshBuilder b;
    const float hx = t.goalWidth * 0.5f, h = t.goalHeight, d = t.goalDepth;
    const auto panel = [&](glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
        const glm::vec2 size{glm::length(u) / mesh, glm::length(v) / mesh};
        const auto a = b.AddVertex(o, n, {0.0f, 0.0f});
        const auto c = b.AddVertex(o + u, n, {size.x, 0.0f});
        const auto e = b.AddVertex(o + u + v, n, size);
        const auto f = b.AddVertex(o + v, n, {0.0f, size.y});
        b.AddQuad(a, c, e, f);
    };
    panel({-hx, 0.0f, -d}, {2.0f * hx, 0.0f, 0.0f}, {0.0f, h, 0.0f}, {0.0f, 0.0f, 1.0f});  // back
    panel({-hx, h, 0.0f}, {2.0f * hx, 0.0f, 0.0f}, {0.0f, 0.0f, -d}, {0.0f, -1.0f, 0.0f}); // roof
    panel({-hx, 0.0f, 0.0f}, {0.0f, 0.0f, -d}, {0.0f, h, 0.0f}, {1.0f, 0.0f, 0.0f});       // sides
    panel({hx, 0.0f, -d}, {0.0f, 0.0f, d}, {0.0f, h, 0.0f}, {-1.0f, 0.0f, 0.0f});
    return b.Build("GoalNet");
}

struct TreeBuilders {
    MeshBuilder trunks, crowns, trunksFar, crownsFar;
};

// The trees of a segment, each side's cut into `t.treePieces` stretches along it by where a tree
// stands; the far meshes are the same trees with fewer faces.
std::vector<FieldArt::TreeStretch> Trees(const FieldTuning& t)
{
    const int pieces = std::max(t.treePieces, 1);
    std::vector<TreeBuilders> stretches(static_cast<std::size_t>(2 * pieces));
    const float stretchLength = t.segmentLength / static_cast<float>(pieces);
    const float x0 = t.pitchWidth * 0.5f + t.boardOffset + 22.0f;
    const Engine::Mesh trunk = MeshBuilder::Cylinder(0.35f, 3.0f, 8);
    const Engine::Mesh trunkFar = MeshBuilder::Cylinder(0.35f, 3.0f, 4, false);
    for (int row = 0; row < static_cast<int>(t.treeRows); ++row)
        for (float z = 8.0f; z < t.segmentLength; z += 16.0f)
            for (float side : {-1.0f, 1.0f}) {
                const float jitter = std::sin(z * 0.37f + static_cast<float>(row) * 1.7f + side) * 3.0f;
                const glm::vec3 base{side * (x0 + 9.0f * static_cast<float>(row) + jitter), 0.0f,
                                     z + jitter + 8.0f * static_cast<float>(row)};
                if (base.z > t.segmentLength) continue;
                const float size = 1.0f + 0.25f * std::sin(z * 1.3f + side * 2.0f);
                const glm::mat4 trunkAt = glm::translate(glm::mat4(1.0f), base + glm::vec3(0.0f, 1.5f * size, 0.0f)) *
                                          glm::scale(glm::mat4(1.0f), glm::vec3(size));
                const glm::mat4 crownAt = glm::translate(glm::mat4(1.0f), base + glm::vec3(0.0f, 4.6f * size, 0.0f)) *
                                          glm::scale(glm::mat4(1.0f), {1.0f, 1.15f, 1.0f});
                const int along = std::clamp(static_cast<int>(base.z / stretchLength), 0, pieces - 1);
                TreeBuilders& b = stretches[static_cast<std::size_t>(2 * along + (side < 0.0f ? 0 : 1))];
                b.trunks.Append(trunk, trunkAt);
                b.trunksFar.Append(trunkFar, trunkAt);
                b.crowns.Append(MeshBuilder::IcoSphere(2.6f * size, 1), crownAt);
                // An icosahedron's corners touch the sphere but its faces fall inside it: a little
                // bigger, it fills the same outline.
                b.crownsFar.Append(MeshBuilder::IcoSphere(2.6f * size * 1.12f, 0), crownAt);
            }
    std::vector<FieldArt::TreeStretch> trees;
    for (TreeBuilders& b : stretches) {
        Engine::Mesh crowns = b.crowns.Build("Crowns");
        if (crowns.TriangleCount() == 0) continue;
        trees.push_back({Share(b.trunks.Build("Trunks")), Share(std::move(crowns)),
                         Share(b.trunksFar.Build("TrunksFar")), Share(b.crownsFar.Build("CrownsFar"))});
    }
    return trees;
}

// Posts, crossbar and the back frame of a goal whose mouth is at z = 0 facing -z.
Engine::Mesh GoalFrame(const FieldTuning& t, int sides)
{
    MeshBuilder b;
    const float hw = t.goalWidth * 0.5f;
    const float h = t.goalHeight;
    const float d = t.goalDepth;
    const float r = 0.06f;
    b.Append(MeshBuilder::Tube({-hw, 0.0f, 0.0f}, {-hw, h, 0.0f}, r, sides));
    b.Append(MeshBuilder::Tube({hw, 0.0f, 0.0f}, {hw, h, 0.0f}, r, sides));
    b.Append(MeshBuilder::Tube({-hw - r, h, 0.0f}, {hw + r, h, 0.0f}, r, sides));
    b.Append(MeshBuilder::Tube({-hw, h, 0.0f}, {-hw, h * 0.6f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    b.Append(MeshBuilder::Tube({hw, h, 0.0f}, {hw, h * 0.6f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    b.Append(MeshBuilder::Tube({-hw, 0.0f, d}, {hw, 0.0f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    b.Append(MeshBuilder::Tube({-hw, h * 0.6f, d}, {hw, h * 0.6f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    b.Append(MeshBuilder::Tube({-hw, 0.0f, d}, {-hw, h * 0.6f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    b.Append(MeshBuilder::Tube({hw, 0.0f, d}, {hw, h * 0.6f, d}, r * 0.6f, std::max(3, sides * 6 / 10)));
    return b.Build("GoalFrame");
}

std::shared_ptr<Engine::Material> Colored(glm::vec4 c, float rim = 0.2f)
{
    auto m = Engine::Material::Colored(c);
    m->rim = rim;
    return m;
}

} // namespace

FieldArt::DuneShape FieldArt::ShapeOf(const FieldTuning::Dune& d)
{
    // (length / 2)^2 = r^2 - (r - h)^2 = 2 r h - h^2.
    const float h = std::max(d.height, 0.05f);
    const float halfLength = std::max(d.length * 0.5f, h);
    DuneShape shape;
    shape.radius = (halfLength * halfLength + h * h) / (2.0f * h);
    shape.centreY = h - shape.radius;
    shape.capsuleLength =
        std::max(d.width - 2.0f * halfLength, 0.0f) + 2.0f * shape.radius; // the caps end the bump at the width
    return shape;
}

std::shared_ptr<const FieldArt> FieldArt::Make(const FieldTuning& t)
{
    auto art = std::make_shared<FieldArt>();
    for (int i = 0; i < t.pitchPieces; ++i)
        art->pitchPieces.push_back(
            Share(PitchPiece(t.pitchWidth + 2.0f * t.boardOffset, t.segmentLength, i, t.pitchPieces)));
    art->outfield = Share(Outfield(220.0f, t.segmentLength, t.pitchWidth * 0.5f + t.boardOffset - 0.5f));
    art->lines = Share(Lines(t));
    for (const FieldTuning::Dune& d : t.dunes) {
        art->dunes.push_back(Share(Dune(d, 32, 18)));
        art->dunesFar.push_back(Share(Dune(d, 16, 10)));
    }
    const glm::vec4 boardColours[] = {
        {0.10f, 0.30f, 0.80f, 1.0f}, {0.90f, 0.20f, 0.25f, 1.0f}, {0.98f, 0.70f, 0.10f, 1.0f}};
    art->boards = Boards(t, 3);
    for (const glm::vec4& c : boardColours) {
        auto m = Engine::Material::Textured(FieldTextures::Board(c, {1.0f, 1.0f, 1.0f, 1.0f}), {1.0f, 1.0f});
        m->shading = Engine::ShadingModel::Soft;
        m->emission = glm::vec3(c) * 0.15f;
        art->boardMaterials.push_back(m);
    }
    art->stands = Share(Stands(t));
    art->trees = Trees(t);
    art->goalFrame = Share(GoalFrame(t, 10));
    art->goalFrameFar = Share(GoalFrame(t, 4));
    art->goalNet = Share(NetPanels(t, 0.22f));

    art->grass = Engine::Material::Textured(
        FieldTextures::MownGrass({0.27f, 0.47f, 0.17f, 1.0f}, {0.21f, 0.38f, 0.13f, 1.0f}),
        {(t.pitchWidth + 2.0f * t.boardOffset) / 12.0f, t.segmentLength / (2.0f * t.mowingBand)});
    art->grass->rim = 0.0f;
    art->rough =
        Engine::Material::Textured(FieldTextures::Rough({0.19f, 0.34f, 0.14f, 1.0f}), {18.0f, t.segmentLength / 12.0f});
    art->rough->rim = 0.0f;
    // Chalk is lit like the grass it lies on, so it takes the same shadows (the ball's, the
    // footballer's) and does not glow as a white blob where the grass around it is shaded.
    art->chalk = Colored({0.80f, 0.82f, 0.78f, 1.0f}, 0.0f);
    art->chalk->doubleSided = true;
    art->sand = Engine::Material::Textured(FieldTextures::Dune({0.78f, 0.62f, 0.36f, 1.0f}));
    art->sand->rim = 0.25f;
    art->crowd = Engine::Material::Textured(FieldTextures::Crowd());
    art->crowd->doubleSided = true; // the faces are built for the pitch side only
    art->crowd->shading = Engine::ShadingModel::Soft;
    art->bark = Colored({0.45f, 0.30f, 0.18f, 1.0f});
    art->leaves = Colored({0.22f, 0.52f, 0.22f, 1.0f}, 0.3f);
    art->goalWhite = Colored({0.98f, 0.98f, 0.98f, 1.0f}, 0.3f);
    art->goalWhite->specular = 0.4f;
    art->netMaterial = Engine::Material::Textured(FieldTextures::NetMesh(), glm::vec2(1.0f), {1.0f, 1.0f, 1.0f, 0.9f});
    art->netMaterial->shading = Engine::ShadingModel::Soft;
    art->netMaterial->blend = Engine::BlendMode::Transparent;
    art->netMaterial->doubleSided = true;
    art->sparkle = Engine::TextureGenerator::SoftDisc(64);
    art->football = FieldTextures::Football({0.97f, 0.97f, 0.97f, 1.0f}, {0.08f, 0.08f, 0.1f, 1.0f});
    return art;
}

} // namespace Content
