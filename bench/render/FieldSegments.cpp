/*
 * Fills a scene with a repeatable load for the render benchmarks. BuildField makes one Art and
 * hands it to BuildSegment for each index, which places its objects through Prop, so all segments
 * share the same meshes and materials. A running count goes through Prop by reference and lets the
 * last loop of a segment top it up to kObjectsPerSegment.
 */
#include "FieldSegments.h"

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGenerator.h"

namespace Engine::Bench {
namespace {

struct Art {
    std::shared_ptr<const Mesh> tile = std::make_shared<Mesh>(MeshBuilder::Plane(60.0f, kSegmentLength, 1, 1));
    std::shared_ptr<const Mesh> board = std::make_shared<Mesh>(MeshBuilder::Box({0.3f, 1.0f, 10.0f}));
    std::shared_ptr<const Mesh> post = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.12f, 2.6f, 12));
    std::shared_ptr<const Mesh> net = std::make_shared<Mesh>(MeshBuilder::GoalNet(7.2f, 2.6f, 2.0f, 0.4f, 0.015f));
    std::shared_ptr<const Mesh> cone = std::make_shared<Mesh>(MeshBuilder::Cone(0.25f, 0.6f, 12));
    // The height is 1 at z = 0 and 1 - 25 / 25 = 0 at z = 5 and z = -5, so the dune's long edges
    // meet the ground.
    std::shared_ptr<const Mesh> dune = std::make_shared<Mesh>(
        MeshBuilder::HeightStrip(30.0f, 10.0f, 16, 8, [](float, float z) { return 1.0f - (z * z) / 25.0f; }));
    std::shared_ptr<Material> grass = Material::Textured(
        TextureGenerator::PitchLines(256, {0.40f, 0.72f, 0.30f, 1}, {0.30f, 0.58f, 0.22f, 1}, {1, 1, 1, 1}));
    std::shared_ptr<Material> white = Material::Colored({0.95f, 0.95f, 0.95f, 1});
    std::shared_ptr<Material> netMaterial = [] {
        auto m = Material::Colored({1, 1, 1, 0.7f});
        m->doubleSided = true;
        return m;
    }();
    std::shared_ptr<Material> blue = Material::Colored({0.2f, 0.3f, 0.8f, 1});
    std::shared_ptr<Material> orange = Material::Colored({1.0f, 0.5f, 0.1f, 1});
    std::shared_ptr<Material> sand = Material::Colored({0.88f, 0.78f, 0.54f, 1});
};

// A prop created without this helper would escape the count that ends BuildSegment's last loop.
void Prop(Scene& scene, SceneObject& parent, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
          glm::vec3 position, int& made)
{
    SceneObject& o = scene.CreateObject("Prop", &parent);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)).SetStatic(true);
    ++made;
}

void BuildSegment(Scene& scene, const Art& art, int index)
{
    SceneObject& segment = scene.CreateObject("Segment " + std::to_string(index));
    segment.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(index) * kSegmentLength});
    int made = 0;
    Prop(scene, segment, art.tile, art.grass, {0, 0, kSegmentLength * 0.5f}, made);
    // Centres run from 5 to 115 in steps of 10, the z size of a board, so the rows of neighbouring
    // segments join up.
    for (int i = 0; i < 12; ++i) { // boards along both sides
        const float z = 5.0f + 10.0f * static_cast<float>(i);
        Prop(scene, segment, art.board, art.blue, {-30.0f, 0.5f, z}, made);
        Prop(scene, segment, art.board, art.blue, {30.0f, 0.5f, z}, made);
    }
    for (int g = 0; g < 3; ++g) { // three goals: two posts, a bar and a net each
        const glm::vec3 at{-18.0f + 18.0f * static_cast<float>(g), 0.0f, 40.0f + 25.0f * static_cast<float>(g)};
        Prop(scene, segment, art.post, art.white, at + glm::vec3(-3.6f, 1.3f, 0), made);
        Prop(scene, segment, art.post, art.white, at + glm::vec3(3.6f, 1.3f, 0), made);
        Prop(scene, segment, art.post, art.white, at + glm::vec3(0, 2.6f, 0), made);
        Prop(scene, segment, art.net, art.netMaterial, at + glm::vec3(0, 0, 2.0f), made);
    }
    Prop(scene, segment, art.dune, art.sand, {0, 0, 100}, made);
    // Here made is 1 tile + 24 boards + 12 goal parts + 1 dune = 38, so 12 cones follow. The
    // position is worked out before Prop raises made: the first cone gets 38 % 14 = 10 and 38 % 7
    // = 3, which is x = 10 and z = 16.
    while (made < kObjectsPerSegment) // cones fill the rest
        Prop(scene, segment, art.cone, art.orange,
             {-20.0f + 3.0f * static_cast<float>(made % 14), 0.3f, 10.0f + 2.0f * static_cast<float>(made % 7)}, made);
}

} // namespace

// A count of 0 adds no segments but still the environment, sun and camera.
void BuildField(Scene& scene, int count)
{
    const Art art;
    scene.Load([&](Scene& s) {
        s.CreateObject("Environment").AddComponent<Environment>().settings.fogEnd = 560.0f;
        SceneObject& sun = s.CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<Light>();
        SceneObject& camera = s.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetLocalPosition({0, 4, -6});
        camera.GetTransform().SetLocalEulerAngles({12, 0, 0});
        // The far plane at 600 spans five segments of 120, so most of a longer field lies beyond
        // it. Fog ends at 560, short of that plane.
        camera.AddComponent<Camera>().SetClipPlanes(0.3f, 600.0f);
        for (int i = 0; i < count; ++i) BuildSegment(s, art, i);
    });
}

} // namespace Engine::Bench
