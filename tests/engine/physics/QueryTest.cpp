/*
 * Checks sphere overlaps and raycasts against small scenes of boxes, balls and capsules. The tests
 * pin the order of results, the treatment of triggers, and when a query sees a collider that was
 * moved. Results are compared by object name or by object address.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/physics/CapsuleCollider.h"
#include "PhysicsTestScene.h"

namespace {

using PhysicsTest::PhysicsTestScene;

std::vector<std::string> Names(const std::vector<Engine::Collider*>& colliders)
{
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->Object().Name());
    return out;
}

TEST(Queries, OverlapSphereFindsCollidersAndTriggersInCreationOrder)
{
    PhysicsTestScene t;
    // Created far-to-near so that creation order differs from any spatial order.
    t.Box("Far", glm::vec3(0, 0, 9), glm::vec3(1));
    t.Box("Goal", glm::vec3(0, 0, 3), glm::vec3(2, 2, 0.5f), true);
    auto& capsule = t.scene.CreateObject("Capsule");
    capsule.GetTransform().SetPosition(glm::vec3(-2, 0, 0));
    capsule.AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f);
    t.Box("Outside", glm::vec3(0, 0, 30), glm::vec3(1));
    t.Ball("Ball", glm::vec3(1, 0, 0));

    // The sphere spans z = -2 to 10. By distance of centres the order would be Goal (1), Ball
    // (4.12), Capsule (4.47), Far (5), so the expected list can't come from sorting by distance.
    const auto found = t.world.OverlapSphere(glm::vec3(0, 0, 4), 6.0f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Far", "Goal", "Capsule", "Ball"}));
    EXPECT_TRUE(t.world.OverlapSphere(glm::vec3(0, 100, 0), 5.0f).empty());
    // A negative radius finds nothing, even with Goal close to the centre.
    EXPECT_TRUE(t.world.OverlapSphere(glm::vec3(0, 0, 4), -1.0f).empty());
}

TEST(Queries, ASegmentPlacedRightAfterItIsInstantiatedIsFoundWhereItWasPlaced)
{
    PhysicsTestScene t;
    // The world has already stepped before the segment exists, and no step runs between placing it
    // and the queries, so the new position must be seen without one.
    t.Steps(2);
    const Engine::ObjectTemplate segment(
        "Segment", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
            auto& root = scene.CreateObject("Segment", parent);
            auto& goal = scene.CreateObject("Goal", &root);
            goal.GetTransform().SetLocalPosition(glm::vec3(0, 1, 20));
            goal.AddComponent<Engine::BoxCollider>(glm::vec3(6, 2, 1)).SetIsTrigger(true);
            return root;
        });
    auto& placed = t.scene.Instantiate(segment);
    placed.GetTransform().SetPosition(glm::vec3(0, 0, 500));

    EXPECT_EQ(Names(t.world.OverlapSphere(glm::vec3(0, 1, 520), 3.0f)), (std::vector<std::string>{"Goal"}));
    EXPECT_TRUE(t.world.OverlapSphere(glm::vec3(0, 1, 20), 3.0f).empty());
}

TEST(Queries, AStaticMovedLaterNeedsASync)
{
    PhysicsTestScene t;
    auto& box = t.Box("Box", glm::vec3(0, 0, 0), glm::vec3(1));
    t.Steps(1);
    box.GetTransform().SetPosition(glm::vec3(0, 0, 900)); // far along the field
    t.Steps(1);
    // A step alone does not carry a moved static collider along; the query finds it at the new
    // place once SyncTransform has run.
    EXPECT_EQ(t.world.OverlapSphere(glm::vec3(0, 0, 900), 1.0f).size(), 0u);
    box.GetComponent<Engine::BoxCollider>()->SyncTransform();
    EXPECT_EQ(t.world.OverlapSphere(glm::vec3(0, 0, 900), 1.0f).size(), 1u);
    EXPECT_EQ(t.world.OverlapSphere(glm::vec3(0, 0, 0), 1.0f).size(), 0u);
}

TEST(Queries, RaycastHitsTheFirstSolidAndTriggersOnlyWhenAsked)
{
    PhysicsTestScene t;
    auto& zone = t.Box("Zone", glm::vec3(0, 0, 5), glm::vec3(2, 2, 2), true);
    auto& wall = t.Box("Wall", glm::vec3(0, 0, 10), glm::vec3(4, 4, 1));

    Engine::RaycastHit hit;
    // The direction has length 2, yet the distance is in world units: the wall is 1 deep and
    // centred at z = 10, so its near face is at 9.5.
    ASSERT_TRUE(t.world.Raycast(glm::vec3(0), glm::vec3(0, 0, 2), 100.0f, hit));
    EXPECT_EQ(&hit.collider->Object(), &wall);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(t.world.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f, hit, true));
    EXPECT_EQ(&hit.collider->Object(), &zone);
    // The zone's near face at z = 4 is within reach but is a trigger, and the wall at 9.5 is
    // beyond the limit of 5.
    EXPECT_FALSE(t.world.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 5.0f, hit));
    // A zero direction gives a miss.
    EXPECT_FALSE(t.world.Raycast(glm::vec3(0), glm::vec3(0), 5.0f, hit));
}

} // namespace
