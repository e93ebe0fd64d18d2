// The field's levels of detail, from the designer's own data: what stays big in the distance stays
// drawn out to the fog, a simpler mesh is the same prop in the same place (no jump when it
// switches), the grass pieces tile the segment, the trees' stretches hold every tree and a view
// draws those it sees, and a released segment leaves nothing to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/field/FieldArt.h"
#include "content/field/FieldTuning.h"
#include "content/field/WorldSegment.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SceneCuller.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Content::FieldArt;
using Content::FieldTuning;

// Where the field's fog hides everything in the sky's horizon colour (the scene's environment).
constexpr float kFogEnd = 720.0f;

class FieldDetail : public ::testing::Test {
protected:
    FieldDetail()
    {
        scene.AddSystem<Engine::PhysicsWorld>(scene);
        tuning = std::make_shared<const FieldTuning>(FieldTuning::Load(Content::ContentFolder()));
        art = FieldArt::Make(*tuning);
    }
    Engine::SceneObject& Segment() { return Content::WorldSegment::Build(scene, nullptr, *art, *tuning, true); }

    Engine::Scene scene;
    std::shared_ptr<const FieldTuning> tuning;
    std::shared_ptr<const FieldArt> art;
};

TEST_F(FieldDetail, BigPropsStayDrawnOutToTheFogAndSmallOnesAtLeastNearby)
{
    // The nearest distance each prop must still be drawn at: the stands, boards, dunes, crowns and
    // grass fill many pixels right up to the fog; trunks, goal frames and nets are thin.
    const std::map<std::string, float> drawnUpTo{
        {"Grass", kFogEnd},  {"Outfield", kFogEnd}, {"Lines", 300.0f},  {"Dune", kFogEnd}, {"Boards", kFogEnd},
        {"Stands", kFogEnd}, {"Crowns", kFogEnd},   {"Trunks", 300.0f}, {"Frame", 300.0f}, {"Net", 60.0f}};
    std::map<std::string, int> seen;
    for (Engine::MeshRenderer* r : Segment().GetComponentsInChildren<Engine::MeshRenderer>()) {
        const std::string name = r->Object().Name();
        const auto it = drawnUpTo.find(name);
        ASSERT_NE(it, drawnUpTo.end()) << "a prop the test does not know: " << name;
        ++seen[name];
        for (float d = 0.0f; d < it->second; d += 5.0f) {
            const Engine::DetailLevel* level = r->GetDetailLevels().At(d);
            EXPECT_TRUE(!level || level->mesh) << name << " vanishes " << d << " units away";
        }
    }
    for (const auto& [name, upTo] : drawnUpTo) EXPECT_GT(seen[name], 0) << name;
}

TEST_F(FieldDetail, ASimplerMeshIsTheSamePropInTheSamePlace)
{
    for (Engine::MeshRenderer* r : Segment().GetComponentsInChildren<Engine::MeshRenderer>())
        for (const Engine::DetailLevel& level : r->GetDetailLevels().Levels()) {
            if (!level.mesh) continue;
            const Engine::Aabb& full = r->GetMesh()->Bounds();
            const Engine::Aabb& simple = level.mesh->Bounds();
            EXPECT_LT(glm::length(full.min - simple.min), 0.6f) << r->Object().Name();
            EXPECT_LT(glm::length(full.max - simple.max), 0.6f) << r->Object().Name();
            EXPECT_LT(level.mesh->Indices().size(), r->GetMesh()->Indices().size()) << r->Object().Name();
        }
}

TEST_F(FieldDetail, TheGrassPiecesTileTheSegmentAndTheirBandsRunOn)
{
    Engine::SceneObject& segment = Segment();
    scene.Tick(1.0f / 60.0f);
    std::vector<std::pair<float, float>> spans; // world z from, to
    for (Engine::MeshRenderer* r : segment.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (r->Object().Name() != "Grass") continue;
        EXPECT_EQ(r->Object().LayerName(), "Ground");
        const glm::mat4 world = r->GetTransform().LocalToWorld();
        float from = 1e9f, to = -1e9f, vFrom = 1e9f, vTo = -1e9f;
        for (const Engine::Vertex& v : r->GetMesh()->Vertices()) {
            const float z = (world * glm::vec4(v.position, 1.0f)).z;
            from = std::min(from, z);
            to = std::max(to, z);
            vFrom = std::min(vFrom, v.uv.y);
            vTo = std::max(vTo, v.uv.y);
        }
        // The texture's v runs along the whole segment, so a piece's v is its share of the length.
        EXPECT_NEAR(vFrom, from / tuning->segmentLength, 1e-4f);
        EXPECT_NEAR(vTo, to / tuning->segmentLength, 1e-4f);
        spans.push_back({from, to});
    }
    ASSERT_EQ(spans.size(), static_cast<std::size_t>(tuning->pitchPieces));
    std::sort(spans.begin(), spans.end());
    EXPECT_NEAR(spans.front().first, 0.0f, 1e-3f);
    EXPECT_NEAR(spans.back().second, tuning->segmentLength, 1e-3f);
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_NEAR(spans[i].first, spans[i - 1].second, 1e-3f);
}

TEST_F(FieldDetail, CuttingTheTreesIntoStretchesKeepsEveryTree)
{
    FieldTuning whole = *tuning;
    whole.treePieces = 1;
    const std::shared_ptr<const FieldArt> uncut = FieldArt::Make(whole);
    ASSERT_EQ(uncut->trees.size(), 2u) << "one stretch a side";
    ASSERT_EQ(art->trees.size(), 2u * static_cast<std::size_t>(tuning->treePieces));
    auto total = [](const FieldArt& a, auto mesh) {
        std::size_t triangles = 0;
        Engine::Aabb bounds{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (const FieldArt::TreeStretch& s : a.trees) {
            triangles += (s.*mesh)->TriangleCount();
            bounds.min = glm::min(bounds.min, (s.*mesh)->Bounds().min);
            bounds.max = glm::max(bounds.max, (s.*mesh)->Bounds().max);
        }
        return std::pair{triangles, bounds};
    };
    using Stretch = FieldArt::TreeStretch;
    for (auto mesh : {&Stretch::trunks, &Stretch::crowns, &Stretch::trunksFar, &Stretch::crownsFar}) {
        const auto [cutTriangles, cutBounds] = total(*art, mesh);
        const auto [wholeTriangles, wholeBounds] = total(*uncut, mesh);
        EXPECT_EQ(cutTriangles, wholeTriangles);
        EXPECT_LT(glm::length(cutBounds.min - wholeBounds.min), 1e-3f);
        EXPECT_LT(glm::length(cutBounds.max - wholeBounds.max), 1e-3f);
    }
}

TEST_F(FieldDetail, AViewDrawsEveryTreeStretchItSeesAndNoneBehindIt)
{
    Engine::SceneObject& segment = Segment();
    scene.Tick(1.0f / 60.0f);
    // Looking down the field from over a third of the way along, the way the camera follows a kick,
    // wide enough to see the trees on both sides further on.
    Engine::CameraPose pose;
    pose.position = {0.0f, 12.0f, tuning->segmentLength * 0.35f};
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(90.0f), 540.0f / 960.0f, 0.3f, 1000.0f) * Engine::Camera::ViewMatrix(pose);
    Engine::SceneCuller culler;
    Engine::SceneCuller::View view;
    view.viewProjection = viewProjection;
    view.eye = pose.position;
    view.frame = 1;
    culler.Cull(Engine::RenderRegistry::Of(scene), view);
    auto drawn = [&](const Engine::MeshRenderer* r) {
        return std::any_of(culler.Opaque().begin(), culler.Opaque().end(),
                           [&](const Engine::DrawItem& item) { return item.renderer == r; });
    };
    int seen = 0, behind = 0;
    for (Engine::MeshRenderer* r : segment.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const std::string& name = r->Object().Name();
        if (name != "Crowns" && name != "Trunks") continue;
        const glm::mat4 world = r->GetTransform().LocalToWorld();
        bool inView = false, allBehind = true;
        for (const Engine::Vertex& v : r->GetMesh()->Vertices()) {
            const glm::vec4 at = world * glm::vec4(v.position, 1.0f);
            const glm::vec4 clip = viewProjection * at;
            inView = inView || (std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w);
            allBehind = allBehind && at.z < pose.position.z;
        }
        if (inView) {
            ++seen;
            EXPECT_TRUE(drawn(r)) << name << " in view is left out";
        }
        if (allBehind) {
            ++behind;
            EXPECT_FALSE(drawn(r)) << name << " behind the camera is drawn";
        }
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(behind, 0);
}

TEST_F(FieldDetail, AReleasedSegmentLeavesNothingToDrawAndARebuiltOneDrawsTheSame)
{
    Engine::RenderRegistry& registry = Engine::RenderRegistry::Of(scene);
    const std::size_t before = registry.MeshRendererCount();
    Engine::SceneObject& first = Segment();
    scene.Tick(1.0f / 60.0f);
    const std::size_t oneSegment = registry.MeshRendererCount() - before;
    EXPECT_GT(oneSegment, 0u);
    scene.Destroy(first);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(registry.MeshRendererCount(), before);
    Segment();
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(registry.MeshRendererCount() - before, oneSegment);
}

} // namespace
