/*
 * Builds one stretch of the field under a single root, from the ground up to the trees. Build
 * calls one helper per group, and each helper adds its children in segment-local space, reading
 * meshes and materials from FieldArt and sizes and distances from FieldTuning. Some lists in the
 * two are matched by index, so they must be made from the same data. Build leaves the root's own
 * position to its caller, while Template wraps Build so that further segments can be made later.
 */
#include "content/field/WorldSegment.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/field/FieldArt.h"
#include "content/field/FieldTuning.h"
#include "content/field/GoalBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/core/GoalsHolder.h"
#include "game/core/FieldDistanceLabel.h"

namespace Content {

namespace {

// Shared by the drawn parts here: makes a child object with a renderer marked static, so it is not
// meant to move by itself afterwards. The renderer is returned so the caller can change shadows,
// detail levels or the layer.
Engine::MeshRenderer& Static(Engine::Scene& scene, Engine::SceneObject& parent, const char* name,
                             std::shared_ptr<const Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material,
                             glm::vec3 at = glm::vec3(0.0f))
{
    Engine::SceneObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    auto& renderer = o.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    renderer.SetStatic(true);
    return renderer;
}

// A simpler mesh from `detail.simpler` on (when there is one), nothing from `detail.hidden`.
Engine::DetailLevels Levels(const FieldTuning::Detail& detail, std::shared_ptr<const Engine::Mesh> simpler = nullptr)
{
    std::vector<Engine::DetailLevel> levels;
    // With simpler at 40 and hidden at 120 there are two levels. With simpler at 150 the mesh
    // would appear only after the object is gone, so just the hiding level is kept.
    if (simpler && detail.simpler < detail.hidden)
        levels.push_back({detail.simpler, std::move(simpler), nullptr, true});
    if (detail.hidden < FieldTuning::Detail::kNever) levels.push_back({detail.hidden, nullptr, nullptr, false});
    return Engine::DetailLevels(std::move(levels));
}

// The grass is laid in pieces along the segment, so the far ones skip the shadow lookup (the
// shadow map covers only the stretch in front of the camera) and leave the view once behind it.
void Pitch(Engine::Scene& scene, Engine::SceneObject& root, const FieldArt& art, const FieldTuning& t)
{
    Engine::SceneObject& ground = scene.CreateObject("Pitch", &root);
    // The ground's origin is the middle of the segment, which lets the collider below stay centred
    // in z.
    ground.GetTransform().SetLocalPosition({0.0f, 0.0f, t.segmentLength * 0.5f});
    ground.SetLayer("Ground");
    const float piece = t.segmentLength / static_cast<float>(art.pitchPieces.size());
    for (std::size_t i = 0; i < art.pitchPieces.size(); ++i) {
        // Centres the pieces around the ground's origin: a length of 100 in 4 pieces gives -37.5,
        // -12.5, 12.5 and 37.5.
        const float z = (static_cast<float>(i) + 0.5f) * piece - t.segmentLength * 0.5f;
        Engine::MeshRenderer& grass = Static(scene, ground, "Grass", art.pitchPieces[i], art.grass, {0.0f, 0.0f, z});
        grass.SetCastShadows(false);
        grass.Object().SetLayer("Ground");
    }
    // The ground reaches 2 units past the middle of each side wall, so there is no gap at the
    // wall's foot.
    auto& collider = ground.AddComponent<Engine::BoxCollider>(
        glm::vec3(t.pitchWidth + 2.0f * t.boardOffset + 4.0f, 1.0f, t.segmentLength));
    // The box is 1 thick, so lowering it by half puts its top face at y = 0, level with the grass.
    collider.SetCenter({0.0f, -0.5f, 0.0f});
    collider.SetBounciness(t.groundBounciness);
    collider.SetFriction(t.groundFriction);

    // Slightly lower than the pitch, so the two surfaces do not flicker where they overlap.
    Static(scene, root, "Outfield", art.outfield, art.rough, {0.0f, -0.04f, t.segmentLength * 0.5f})
        .SetCastShadows(false);
    Static(scene, root, "Lines", art.lines, art.chalk).SetCastShadows(false);
}

void DistanceLabels(Engine::Scene& scene, Engine::SceneObject& root, const FieldTuning& t)
{
    // Each label stands this far past its line. The same value goes into ZOffset, so the component
    // can tell the line's place from the label's.
    constexpr float kBeyond = 2.4f;
    const float x = t.pitchWidth * 0.5f - 4.0f;
    // Stops just short of the far end, because that line is the next segment's z = 0 and would be
    // labelled twice. A length of 100 with a line every 10 gives 0 to 90. lineEvery must be above
    // zero, or the loop does not end.
    for (float z = 0.0f; z < t.segmentLength - 0.01f; z += t.lineEvery)
        for (float side : {-1.0f, 1.0f}) {
            Engine::SceneObject& label = scene.CreateObject("Distance", &root);
            label.GetTransform().SetLocalPosition({side * x, 0.03f, z + kBeyond});
            label.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // flat on the grass, read from behind
            auto& text = label.AddComponent<Engine::WorldText>("", 2.6f, glm::vec4(1.0f, 1.0f, 1.0f, 0.78f));
            text.SetBillboard(false);
            text.SetOutlineColor({0.0f, 0.0f, 0.0f, 0.0f});
            label.AddComponent<Code::Game::FieldDistanceLabel>().ZOffset = kBeyond;
        }
}

void Dunes(Engine::Scene& scene, Engine::SceneObject& root, const FieldArt& art, const FieldTuning& t)
{
    for (std::size_t i = 0; i < t.dunes.size(); ++i) {
        const FieldTuning::Dune& d = t.dunes[i];
        // The art's dunes and dunesFar are indexed by the tuning's list, so both need an entry for
        // every dune, in the same order.
        Engine::MeshRenderer& dune = Static(scene, root, "Dune", art.dunes[i], art.sand, {d.x, 0.0f, d.z});
        dune.SetDetailLevels(Levels(t.duneDetail, art.dunesFar[i]));
        dune.Object().SetLayer("BounceDune");
        // The collider takes its radius, length and height from the same dune entry that places
        // the mesh, so a change in the tuning reaches both.
        const FieldArt::DuneShape shape = FieldArt::ShapeOf(d);
        auto& collider = dune.Object().AddComponent<Engine::CapsuleCollider>(shape.radius, shape.capsuleLength,
                                                                             Engine::CapsuleCollider::Axis::X);
        collider.SetCenter({0.0f, shape.centreY, 0.0f});
        collider.SetBounciness(t.duneBounciness);
        collider.SetFriction(t.duneFriction);
    }
}

void Goals(Engine::Scene& scene, Engine::SceneObject& root, const FieldArt& art, const FieldTuning& t,
           const float* startZ)
{
    Engine::SceneObject& holder = scene.CreateObject("Goals", &root);
    holder.AddComponent<Code::Game::GoalsHolder>();
    int index = 0;
    for (const FieldTuning::GoalSpot& spot : t.goals) {
        // Only a known start filters goals. With a start of -10 and a clear distance of 20, a goal
        // at 25 ends up at 15 and is left out, while one at 30 ends up at 20 and stays.
        if (startZ && *startZ + spot.z < t.kickAreaClear) continue;
        // The index grows only for goals that are built, so the names have no gaps.
        GoalBuilder::Build(scene, holder, art, t, {spot.x, 0.0f, spot.z}, "Goal " + std::to_string(index++));
    }
}

void Surroundings(Engine::Scene& scene, Engine::SceneObject& root, const FieldArt& art, const FieldTuning& t)
{
    // Boards and their materials are paired by index.
    for (std::size_t i = 0; i < art.boards.size(); ++i)
        Static(scene, root, "Boards", art.boards[i], art.boardMaterials[i]).SetDetailLevels(Levels(t.boardDetail));
    const float wallX = t.pitchWidth * 0.5f + t.boardOffset;
    for (float side : {-1.0f, 1.0f}) {
        Engine::SceneObject& wall = scene.CreateObject("Wall", &root);
        // The walls have a collider but no renderer. They are 4 high with the centre at 2, so they
        // stand on the ground along the whole segment.
        wall.GetTransform().SetLocalPosition({side * wallX, 2.0f, t.segmentLength * 0.5f});
        wall.AddComponent<Engine::BoxCollider>(glm::vec3(0.4f, 4.0f, t.segmentLength)).SetBounciness(0.4f);
    }
    // The stands and the trees stand outside the stretch the shadow map covers: the stands take
    // no shadow there and the trees throw theirs onto ground no shadow is drawn on.
    Engine::MeshRenderer& stands = Static(scene, root, "Stands", art.stands, art.crowd);
    stands.SetCastShadows(false);
    stands.SetReceiveShadows(false);
    // Trees come in stretches with their own renderers, so trunks and crowns can change detail or
    // vanish at separate distances.
    for (const FieldArt::TreeStretch& stretch : art.trees) {
        Engine::MeshRenderer& trunks = Static(scene, root, "Trunks", stretch.trunks, art.bark);
        trunks.SetDetailLevels(Levels(t.trunkDetail, stretch.trunksFar));
        Engine::MeshRenderer& crowns = Static(scene, root, "Crowns", stretch.crowns, art.leaves);
        crowns.SetDetailLevels(Levels(t.crownDetail, stretch.crownsFar));
        for (Engine::MeshRenderer* tree : {&trunks, &crowns}) {
            tree->SetCastShadows(false);
            tree->SetReceiveShadows(false);
        }
    }
}

} // namespace

Engine::SceneObject& WorldSegment::Build(Engine::Scene& scene, Engine::SceneObject* parent, const FieldArt& art,
                                         const FieldTuning& t, bool withSpawnPoint, const float* knownStartZ)
{
    Engine::SceneObject& root = scene.CreateObject("WorldSegment", parent);
    Pitch(scene, root, art, t);
    DistanceLabels(scene, root, t);
    Dunes(scene, root, art, t);
    Goals(scene, root, art, t, knownStartZ);
    Surroundings(scene, root, art, t);
    if (withSpawnPoint) {
        Engine::SceneObject& spawn = scene.CreateObject("SpawnPoint", &root);
        spawn.SetTag("SpawnPoint");
        // The far end of this segment is z = 0 of the next, so a segment placed here joins without
        // a gap.
        spawn.GetTransform().SetLocalPosition({0.0f, 0.0f, t.segmentLength});
    }
    return root;
}

Engine::ObjectTemplate WorldSegment::Template(std::shared_ptr<const FieldArt> art,
                                              std::shared_ptr<const FieldTuning> tuning)
{
    // The function holds its own shared pointers, so the art and the tuning live as long as the
    // template can still build. It passes no start position, so these segments keep all their
    // goals.
    return Engine::ObjectTemplate(
        "WorldSegment", [art, tuning](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
            return Build(scene, parent, *art, *tuning, true);
        });
}

} // namespace Content
