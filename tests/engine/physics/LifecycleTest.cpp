/*
 * Checks that the physics world keeps up as objects, colliders and bodies are added, disabled or
 * destroyed while the scene runs. Destroying takes effect with a frame, so the tests step before
 * they look at counts, queries or contacts. The remaining cases cover a world added after its
 * components and shapes that cannot collide.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/physics/MeshCollider.h"
#include "PhysicsTestScene.h"

namespace {

using PhysicsTest::PhysicsTestScene;

TEST(PhysicsLifecycle, DestroyedObjectsLeaveTheWorldAndItsQueries)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    auto& ball = t.Ball("Ball", glm::vec3(0, 0.3f, 0));
    auto& goal = t.Box("Goal", glm::vec3(0, 0, 5), glm::vec3(2), true);
    t.Steps(5);
    // The ground and the goal have colliders but no body, so only the ball counts as one.
    EXPECT_EQ(t.world.ColliderCount(), 3u);
    EXPECT_EQ(t.world.BodyCount(), 1u);

    t.scene.Destroy(ball);
    t.scene.Destroy(goal);
    t.Steps(1);
    EXPECT_EQ(t.world.ColliderCount(), 1u);
    EXPECT_EQ(t.world.BodyCount(), 0u);
    // The sphere spans z -1 to 7 and so covers the places of both the ball and the goal. Either
    // would turn up here if it were still registered.
    EXPECT_EQ(t.world.OverlapSphere(glm::vec3(0, 0, 3), 4.0f).size(), 1u); // the ground alone

    t.scene.Destroy(ground);
    t.Steps(3);
    EXPECT_EQ(t.world.ColliderCount(), 0u);
}

TEST(PhysicsLifecycle, DisablingAColliderEndsItsContactAndEnablingStartsANewOne)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    auto& ball = t.Ball("Ball", glm::vec3(0, 0.5f, 0));
    auto& log = PhysicsTestScene::Log(ball);
    t.Steps(60);
    ASSERT_EQ(log.collisions.size(), 1u);

    auto* box = ground.GetComponent<Engine::BoxCollider>();
    box->SetEnabled(false);
    // The world needs a step with the box off to end the contact. The ball may sink meanwhile, so
    // it is lifted back before the box returns.
    t.Steps(1);
    ball.GetTransform().SetPosition(glm::vec3(0, 0.5f, 0));
    box->SetEnabled(true);
    t.Steps(60);
    EXPECT_EQ(log.collisions.size(), 2u);
}

TEST(PhysicsLifecycle, RemovingOneStaticLeavesTheOthersAndTheirContactsAsTheyWere)
{
    PhysicsTestScene t;
    // Neighbouring tiles of the field; the ball rests on the last one made.
    std::vector<Engine::SceneObject*> tiles;
    // The tiles are 4 wide and centred at z 0, 4, up to 20, so they meet edge to edge with their
    // tops at y 0. The ball at z 20 is over the middle of Tile5.
    for (int i = 0; i < 6; ++i)
        tiles.push_back(
            &t.Box("Tile" + std::to_string(i), glm::vec3(0, -0.5f, 4.0f * static_cast<float>(i)), glm::vec3(4, 1, 4)));
    auto& ball = t.Ball("Ball", glm::vec3(0, 0.3f, 20));
    auto& log = PhysicsTestScene::Log(ball);
    t.Steps(150); // asleep by now
    ASSERT_EQ(log.collisions.size(), 1u);
    ASSERT_EQ(log.collisions[0].otherName, "Tile5");

    t.scene.Destroy(*tiles[0]); // its place in the field's bookkeeping goes to another tile
    t.Steps(30);
    EXPECT_EQ(log.collisions.size(), 1u);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);

    t.scene.Destroy(*tiles[5]); // the one under the ball: it wakes and falls
    // 30 steps of 0.02 s are 0.6 s, enough for a free fall of about 1.8 units, well past the limit
    // below.
    t.Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -0.5f);
}

TEST(PhysicsLifecycle, WorldAddedLaterTakesInTheComponentsAlreadyThere)
{
    Engine::Scene scene;
    auto& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition(glm::vec3(0, 10, 0));
    ball.AddComponent<Engine::SphereCollider>(0.5f); // collider before body: it becomes the body's
    auto& body = ball.AddComponent<Engine::RigidBody>();
    // The world comes last on purpose: it has to find the collider and body that already exist and
    // join them.
    auto& world = scene.AddSystem<Engine::PhysicsWorld>(scene);
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(body.AttachedCollider(), ball.GetComponent<Engine::SphereCollider>());

    scene.Tick(0.02f);
    EXPECT_LT(ball.GetTransform().Position().y, 10.0f);
}

TEST(PhysicsLifecycle, RemovingTheBodyLeavesAStaticCollider)
{
    PhysicsTestScene t;
    auto& ball = t.Ball("Ball", glm::vec3(0, 10, 0));
    t.Steps(5);
    t.scene.Destroy(PhysicsTestScene::Body(ball));
    t.Steps(1); // the body still takes this frame's step
    const float y = ball.GetTransform().Position().y;
    t.Steps(5);
    // With its body gone the ball no longer falls, yet the query below still finds its collider
    // where it stopped.
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, y);
    EXPECT_EQ(ball.GetComponent<Engine::SphereCollider>()->AttachedRigidBody(), nullptr);
    EXPECT_EQ(t.world.OverlapSphere(glm::vec3(0, y, 0), 0.1f).size(), 1u);
}

TEST(PhysicsLifecycle, BadGeometryIsLoggedAndCollidesWithNothing)
{
    // Created before the scene, so messages logged while the colliders are being set up are
    // captured too.
    Engine::LogCapture log;
    PhysicsTestScene t;
    auto& ground = t.scene.CreateObject("Ground");
    // Index 7 is past the three vertices.
    ground.AddComponent<Engine::MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    auto& flat = t.scene.CreateObject("Flat");
    // A zero y scale leaves the box with no thickness.
    flat.GetTransform().SetLocalScale(glm::vec3(1, 0, 1));
    flat.AddComponent<Engine::BoxCollider>();
    // Placed above both the triangle's corner at the origin and the flat box, so it would land if
    // either were solid.
    auto& ball = t.Ball("Ball", glm::vec3(0.2f, 1, 0.2f));
    t.Steps(60);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "malformed"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Flat: BoxCollider has no usable size"));
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f); // fell through both
}

} // namespace
