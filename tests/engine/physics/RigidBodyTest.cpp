/*
 * Steps single balls through a physics scene and compares their velocity and position with
 * hand-computed motion. The cases cover switching between kinematic and dynamic, the force modes,
 * drag, sleep, gravity, frozen axes and transforms set from outside the simulation. Expected
 * values rest on the fixed step of 0.02 s, so changing that step changes the literal numbers here.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace {

using PhysicsTest::PhysicsTestScene;

TEST(RigidBody, KinematicBodyFollowsItsTransformAndFallsOnceDynamic)
{
    PhysicsTestScene t;
    auto& ball = t.Ball("Ball", glm::vec3(0, 10, 0));
    auto& body = PhysicsTestScene::Body(ball);
    body.SetKinematic(true);

    t.Steps(25);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

    // Game code carries it; the body goes where the transform is and still does not fall.
    ball.GetTransform().SetPosition(glm::vec3(3, 12, 5));
    t.Steps(5);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(3, 12, 5));

    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)); // let go at rest
    t.Steps(25);                                 // 0.5 s
    const glm::vec3 p = ball.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);
    // Free fall for 0.5 s drops 1.226 units. Adding gravity to the velocity before moving, step by
    // step, gives 9.81 * 0.0004 * 325 = 1.275, so the tolerance has to allow for the integration
    // method.
    EXPECT_NEAR(p.y, 12.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.5f, 0.01f);

    // Back to kinematic: it stays where it is.
    body.SetKinematic(true);
    const glm::vec3 held = ball.GetTransform().Position();
    t.Steps(10);
    EXPECT_EQ(ball.GetTransform().Position(), held);
}

// One row of the force table. The name becomes part of the generated test's name, so it must be
// unique and use only letters, digits and underscores.
struct ForceCase {
    const char* name;
    float mass;
    glm::vec3 amount;
    Engine::ForceMode mode;
    glm::vec3 expectedDeltaV;
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, OneStepChangesVelocityByTheModesRule)
{
    const ForceCase& c = GetParam();
    PhysicsTestScene t;
    auto& ball = t.Ball("Ball", glm::vec3(0, 5, 0));
    auto& body = PhysicsTestScene::Body(ball);
    // Gravity would add to the measured change, so it is switched off. The starting velocity of 1
    // along x shows that a force adds to the motion and does not replace it.
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    body.SetMass(c.mass);
    body.SetVelocity(glm::vec3(1, 0, 0));

    body.AddForce(c.amount, c.mode);
    t.Steps(1);
    const glm::vec3 dv = body.Velocity() - glm::vec3(1, 0, 0);
    EXPECT_NEAR(dv.x, c.expectedDeltaV.x, 1e-4f);
    EXPECT_NEAR(dv.y, c.expectedDeltaV.y, 1e-4f);
    EXPECT_NEAR(dv.z, c.expectedDeltaV.z, 1e-4f);

    // A force lasts one step only.
    t.Steps(1);
    const glm::vec3 after = body.Velocity() - glm::vec3(1, 0, 0);
    // Checking z is enough here because the amounts in the table act along z. A force that was
    // still applied would double the change.
    EXPECT_NEAR(after.z, c.expectedDeltaV.z, 1e-4f);
}

// Worked results for a 0.02 s step: ForceLight is 1594 * 0.02 / 0.5 = 63.76, Acceleration is 50 *
// 0.02 = 1 whatever the mass, Impulse is 3 / 2 = 1.5 with no step length, and VelocityChange is
// the amount itself.
INSTANTIATE_TEST_SUITE_P(RigidBody, ForceModes,
                         ::testing::Values(
                             // F * dt / m: a bounce push of 1006 on a ball of 2 gives 10.06 in one 0.02 s step.
                             ForceCase{"Force", 2.0f, {0, 0, 1006}, Engine::ForceMode::Force, {0, 0, 10.06f}},
                             ForceCase{"ForceLight", 0.5f, {0, 0, 1594}, Engine::ForceMode::Force, {0, 0, 63.76f}},
                             ForceCase{"Acceleration", 4.0f, {0, 0, 50}, Engine::ForceMode::Acceleration, {0, 0, 1.0f}},
                             ForceCase{"Impulse", 2.0f, {0, 0, 3}, Engine::ForceMode::Impulse, {0, 0, 1.5f}},
                             ForceCase{
                                 "VelocityChange", 9.0f, {0, 0, 2}, Engine::ForceMode::VelocityChange, {0, 0, 2.0f}}),
                         [](const ::testing::TestParamInfo<ForceCase>& p) { return std::string(p.param.name); });

TEST(RigidBody, DragScalesVelocityEachStep)
{
    PhysicsTestScene t;
    auto& body = PhysicsTestScene::Body(t.Ball("Ball", glm::vec3(0, 5, 0)));
    body.SetUseGravity(false);
    body.SetDrag(2.0f);
    body.SetVelocity(glm::vec3(0, 0, 10));
    t.Steps(3);
    // Drag divides the velocity by 1 + drag * step: 1 / 1.04 = 0.9615 a step, so 10 falls to about
    // 8.89 after three steps.
    const float perStep = 1.0f / (1.0f + 2.0f * PhysicsTestScene::kStep);
    EXPECT_NEAR(body.Velocity().z, 10.0f * perStep * perStep * perStep, 1e-3f);
}

TEST(RigidBody, TransformSetByGameCodeMovesADynamicBodyAndKeepsItsVelocity)
{
    PhysicsTestScene t;
    auto& ball = t.Ball("Ball", glm::vec3(0, 5, 0));
    auto& body = PhysicsTestScene::Body(ball);
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(0, 0, 5));
    t.Steps(1);

    // Written between steps, the new position is taken over before the body moves on, so the next
    // step ends at z = 40 + 5 * 0.02 = 40.1.
    ball.GetTransform().SetPosition(glm::vec3(2, 5, 40));
    t.Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 40.0f + 5.0f * PhysicsTestScene::kStep, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-4f);
}

TEST(RigidBody, SleepStopsTheBodyAndAForceWakesIt)
{
    PhysicsTestScene t;
    auto& body = PhysicsTestScene::Body(t.Ball("Ball", glm::vec3(0, 5, 0)));
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(1, 0, 0));
    // Sleep drops the velocity set just before it, and stepping does not bring it back.
    body.Sleep();
    t.Steps(3);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

    body.AddForce(glm::vec3(50, 0, 0));
    t.Steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f); // 50 * 0.02 / 1
}

TEST(RigidBody, GravityIsSettableAndPerBody)
{
    PhysicsTestScene t;
    EXPECT_EQ(t.world.Gravity(), glm::vec3(0, -9.81f, 0));
    auto& falling = PhysicsTestScene::Body(t.Ball("Falling", glm::vec3(0, 50, 0)));
    auto& floating = PhysicsTestScene::Body(t.Ball("Floating", glm::vec3(5, 50, 0)));
    floating.SetUseGravity(false);
    // Gravity changed after the bodies were made still applies to them: 10 steps are 0.2 s, giving
    // -20 * 0.2 = -4.
    t.world.SetGravity(glm::vec3(0, -20, 0));
    t.Steps(10);
    EXPECT_NEAR(falling.Velocity().y, -20.0f * 0.2f, 1e-3f);
    EXPECT_EQ(floating.Velocity(), glm::vec3(0.0f));
}

TEST(RigidBody, FrozenAxesDoNotMove)
{
    PhysicsTestScene t;
    auto& ball = t.Ball("Ball", glm::vec3(0, 5, 0));
    auto& body = PhysicsTestScene::Body(ball);
    // Gravity stays on, so the frozen y axis has to resist a real pull, while x remains free and
    // covers about 0.2 units in 0.2 s.
    body.SetFreezePosition(glm::bvec3(false, true, false));
    body.SetVelocity(glm::vec3(1, 0, 0));
    t.Steps(10);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 5.0f);
    EXPECT_GT(ball.GetTransform().Position().x, 0.1f);
}

} // namespace
