/*
 * Moves targets around a small scene, ticks it, and checks the position and rotation that virtual
 * cameras report through State(). The cases cover following a target at an offset, lagging behind
 * it along z, and turning to face a look target. The tests move a transform first, tick the scene,
 * and only then read the camera. FollowRig gives most of them the same start, with the camera
 * already settled on the ball.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"

namespace {

// Member order matters here: the scene must be built before the ball and the camera, whose
// initialisers create them in it. The references stay valid only as long as the rig does.
struct FollowRig {
    FollowRig()
    {
        ball.GetTransform().SetPosition(glm::vec3(0, 1, 0));
        camera.SetFollow(ball);
        camera.SetFollowOffset(glm::vec3(0, 4, -10));
        // Settles the camera at ball plus offset, (0, 1, 0) + (0, 4, -10) = (0, 5, -10), before a
        // test sets any damping, so later lag is measured from a known place.
        scene.Tick(0.1f);
    }
    glm::vec3 CameraPosition() const { return camera.State().position; }

    Engine::Scene scene;
    Engine::SceneObject& ball = scene.CreateObject("Ball");
    Engine::VirtualCamera& camera = scene.CreateObject("MainCamera").AddComponent<Engine::VirtualCamera>();
};

TEST(VirtualCamera, StartsOnItsTargetAndUndampedAxesFollowExactly)
{
    FollowRig rig;
    EXPECT_EQ(rig.CameraPosition(), glm::vec3(0, 5, -10));
    EXPECT_EQ(rig.camera.GetTransform().Position(), glm::vec3(0, 5, -10)); // its state is its transform

    rig.ball.GetTransform().SetPosition(glm::vec3(3, 2, 40));
    rig.scene.Tick(0.1f);
    EXPECT_EQ(rig.CameraPosition(), glm::vec3(3, 6, 30));
}

struct DampingCase {
    float zDamping;
    float elapsed;         // seconds after the ball jumped 10 units along z
    float expectedCovered; // share of the jump the camera has made
};

class ZDamping : public ::testing::TestWithParam<DampingCase> {};

TEST_P(ZDamping, LagsAlongZOnlyAndCovers99PercentInItsDampingTime)
{
    const DampingCase& c = GetParam();
    FollowRig rig;
    rig.camera.SetZDamping(c.zDamping);
    EXPECT_EQ(rig.camera.ZDamping(), c.zDamping);
    rig.ball.GetTransform().SetPosition(glm::vec3(2, 1, 10));
    // Rounded, not truncated: a float quotient such as 0.3f / 0.1f may fall just short of 3, and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(c.elapsed / 0.1f));
    for (int i = 0; i < frames; ++i) rig.scene.Tick(0.1f);
    const glm::vec3 p = rig.CameraPosition();
    EXPECT_FLOAT_EQ(p.x, 2.0f); // x and y are not damped
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    // The camera starts at z -10 and its goal is 10 - 10 = 0, so p.z + 10 is the distance covered
    // out of 10. A camera at z -1 has covered 0.9.
    EXPECT_NEAR((p.z + 10.0f) / 10.0f, c.expectedCovered, 1e-3f);
}

// The share left over after t seconds of damping d is 100^(-t/d). Half the damping time leaves
// 100^-0.5 = 0.1, and the last case, 0.3 s of 3 s, leaves about 0.63 and so covers about 0.37.
INSTANTIATE_TEST_SUITE_P(VirtualCamera, ZDamping,
                         ::testing::Values(DampingCase{0.0f, 0.1f, 1.0f},  // no damping: there at once
                                           DampingCase{2.0f, 2.0f, 0.99f}, // 99% in the damping time
                                           DampingCase{2.0f, 1.0f, 0.9f},  // 90% in half of it
                                           DampingCase{3.0f, 0.3f, 1.0f - std::exp(-4.6051702f * 0.1f)}));

TEST(VirtualCamera, TrailsABallFlyingAtConstantSpeed)
{
    FollowRig rig;
    rig.camera.SetZDamping(3.0f);
    const float speed = 30.0f;
    for (int i = 1; i <= 100; ++i) {
        rig.ball.GetTransform().SetPosition(glm::vec3(0, 1, speed * 0.1f * static_cast<float>(i)));
        rig.scene.Tick(0.1f);
    }
    const float lag = rig.ball.GetTransform().Position().z - 10.0f - rig.CameraPosition().z;
    // The formula gives about 19.5 for continuous motion. In ticks of 0.1 s the ball moves 3 units
    // and about 0.858 of the gap remains, so the lag settles near 3 * 0.858 / 0.142 = 18.1, which
    // the tolerance of 1.5 has to admit.
    EXPECT_NEAR(lag, speed * 3.0f / 4.6051702f, 1.5f); // about v * d / ln 100
    EXPECT_GT(lag, 15.0f);
}

TEST(VirtualCamera, LooksAtItsTargetAlongPlusZ)
{
    Engine::Scene scene;
    auto& target = scene.CreateObject("Face");
    target.GetTransform().SetPosition(glm::vec3(0, 2, 10));
    auto& camera = scene.CreateObject("FaceCamera").AddComponent<Engine::VirtualCamera>();
    camera.GetTransform().SetPosition(glm::vec3(0, 2, 0));
    camera.SetLookAt(target);
    scene.Tick(0.1f);
    const glm::vec3 forward = camera.State().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    target.GetTransform().SetPosition(glm::vec3(10, 2, 0));
    scene.Tick(0.1f);
    EXPECT_NEAR((camera.State().rotation * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    EXPECT_NEAR((camera.State().rotation * glm::vec3(0, 1, 0)).y, 1.0f, 1e-5f); // stays upright
}

// A look target that leaps is swung to: the damped turn is capped at the turn rate, keeps the
// camera upright, and arrives.
TEST(VirtualCamera, SwingsToALeapingLookTargetNoFasterThanItsTurnRate)
{
    FollowRig rig;
    auto& look = rig.scene.CreateObject("BallLook");
    look.GetTransform().SetPosition(glm::vec3(0, 5, 10));
    rig.camera.SetLookAt(look);
    rig.camera.SetLookDamping(0.3f);
    rig.camera.SetMaxTurnRate(120.0f);
    rig.camera.SetMaxTurnRate(-1.0f); // ignored
    EXPECT_EQ(rig.camera.MaxTurnRate(), 120.0f);
    // Lets the camera face straight along +z before the target leaps, so the swing starts from a
    // known direction.
    rig.scene.Tick(1.0f / 60.0f);
    glm::vec3 forward = rig.camera.State().rotation * glm::vec3(0, 0, 1);
    look.GetTransform().SetPosition(glm::vec3(0, 25, 10)); // the ball leaves
    float worst = 0.0f;
    for (int i = 0; i < 120; ++i) {
        rig.scene.Tick(1.0f / 60.0f);
        const glm::vec3 now = rig.camera.State().rotation * glm::vec3(0, 0, 1);
        // Rounding can push the dot product of two unit vectors just above 1, where acos would
        // return NaN.
        worst = std::max(worst, glm::degrees(std::acos(std::min(1.0f, glm::dot(forward, now)))));
        forward = now;
        EXPECT_NEAR((rig.camera.State().rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-4f);
    }
    // 120 degrees per second over 1/60 s allows 2 degrees per tick. The lower bound below shows
    // that the swing came near that cap and did not just creep.
    EXPECT_LE(worst, 2.0f + 1e-3f);
    EXPECT_GT(worst, 1.0f);
    // From (0, 5, -10) to (0, 25, 10) is (0, 20, 20), a climb of 45 degrees.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0, 20, 20))), 1.0f, 1e-4f);
}

} // namespace
