/*
 * Rolls and drops a ball on triangle-mesh ground to check contacts at triangle edges and under
 * scaling. A helper builds a flat grid mesh; each test puts it in a fresh physics scene, steps the
 * simulation and reads back the ball's transform, and in the rolling test its collision log too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "PhysicsTestScene.h"

namespace {

using PhysicsTest::PhysicsTestScene;

// A flat field of n x n cells of one unit, two triangles each, centred on the origin.
std::shared_ptr<const Engine::PhysicsMesh> FlatField(int n)
{
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    const float half = static_cast<float>(n) * 0.5f;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.emplace_back(static_cast<float>(x) - half, 0.0f, static_cast<float>(z) - half);
    // Vertices are stored row by row, n + 1 to a row: for n = 4 the vertex at x = 1, z = 2 is 2 *
    // 5 + 1 = 11.
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Counter-clockwise seen from above, so the faces point up.
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return Engine::PhysicsMesh::Make(std::move(vertices), std::move(indices));
}

TEST(MeshCollider, BallRollsAcrossTriangleSeamsWithoutHopping)
{
    PhysicsTestScene t;
    auto& ground = t.scene.CreateObject("Ground");
    ground.AddComponent<Engine::MeshCollider>(FlatField(60));
    auto& ball = t.Ball("Ball", glm::vec3(0, 0.25f, -25));
    auto& body = PhysicsTestScene::Body(ball);
    body.SetVelocity(glm::vec3(0, 0, 12));
    auto& log = PhysicsTestScene::Log(ball);

    float highest = 0.0f;
    // 150 steps of 0.02 s are 3 s, so an unbraked ball would go from z = -25 to 11, short of the
    // field's edge at 30.
    for (int i = 0; i < 150; ++i) {
        t.Steps(1);
        highest = std::max(highest, ball.GetTransform().Position().y);
    }
    EXPECT_GT(ball.GetTransform().Position().z, 0.0f); // rolled on over many seams
    EXPECT_LT(highest, 0.3f);
    EXPECT_EQ(log.collisions.size(), 1u);
}

TEST(MeshCollider, CopiesOfASegmentShareOneMeshAndFollowTheirScale)
{
    PhysicsTestScene t;
    const auto mesh = FlatField(4);
    for (int i = 0; i < 3; ++i) {
        auto& segment = t.scene.CreateObject("Segment");
        segment.GetTransform().SetPosition(glm::vec3(0, 0, 100.0f * static_cast<float>(i)));
        segment.GetTransform().SetLocalScale(glm::vec3(2, 1, 2)); // 8 x 8 units
        segment.AddComponent<Engine::MeshCollider>(mesh);
    }
    // The mesh reaches 2 units from its centre, or 4 when scaled, so a ball 3.5 units out would
    // fall past an unscaled copy.
    auto& ball = t.Ball("Ball", glm::vec3(3.5f, 1, 203.5f)); // only inside the scaled copy
    t.Steps(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f);
}

} // namespace
