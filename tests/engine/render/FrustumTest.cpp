/*
 * Checks visibility answers against a known view volume, and where a camera takes its pose from.
 * The frustum tests build one volume from projection times view and compare hand-worked spheres,
 * boxes and points with it, so a wrong plane or sign shows up as a wrong answer. The camera tests
 * pin the side of the screen that +x lands on, then walk one camera from its own transform to the
 * scene's brain, back again, and on to a pose source.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace Engine {
namespace {

struct SphereCase {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool visible;
};

// A camera at the origin looking along +z, 90° vertical field of view, square, near 1, far 100.
Frustum TestFrustum()
{
    CameraPose pose;
    pose.fieldOfView = 90.0f;
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    return Frustum::FromViewProjection(projection * Camera::ViewMatrix(pose));
}

TEST(FrustumTest, SpheresAgainstTheViewVolume)
{
    // With 90° the side planes run at 45°, so a point is outside the right one by (x - z) / √2.
    // For x = 12, z = 10 that is 1.41, more than the radius 1; for x = 10.6 it is 0.42, so the
    // sphere still reaches in.
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, 50}, 1, true},
        {"behind the eye", {0, 0, -5}, 1, false},
        {"behind but reaching past the near plane", {0, 0, -1}, 2.5f, true},
        {"beyond the far plane", {0, 0, 105}, 1, false},
        {"crossing the far plane", {0, 0, 100.5f}, 1, true},
        {"just outside the right side", {12, 0, 10}, 1, false},
        {"touching the right side", {10.6f, 0, 10}, 1, true},
        {"far left", {-40, 0, 20}, 5, false},
        {"above the top", {0, 30, 20}, 5, false},
        {"big sphere around the camera", {0, 0, 0}, 500, true},
        {"just in front of the near plane", {0, 0, 0.5f}, 0.6f, true},
    };
    const Frustum f = TestFrustum();
    for (const SphereCase& c : cases) EXPECT_EQ(f.Intersects(BoundingSphere{c.centre, c.radius}), c.visible) << c.what;
}

TEST(FrustumTest, BoxesAndPoints)
{
    const Frustum f = TestFrustum();
    EXPECT_TRUE(f.Contains({0, 0, 10}));
    EXPECT_FALSE(f.Contains({0, 0, -10}));
    EXPECT_TRUE(f.Intersects(Aabb{{-1, -1, 5}, {1, 1, 6}}));
    EXPECT_FALSE(f.Intersects(Aabb{{-1, -1, -6}, {1, 1, -5}}));
    // No corner of this box lies in the view, so testing corners alone would wrongly reject it.
    EXPECT_TRUE(f.Intersects(Aabb{{-1000, -1, 5}, {1000, 1, 6}})); // spans the whole view
}

TEST(CameraTest, WorldPlusXIsOnTheRightOfTheScreen)
{
    CameraPose pose;
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * Camera::ViewMatrix(pose);
    // Looking along +z with y up, +x on the right is a left-handed layout; a mirrored view matrix
    // would fail the x check while y still passed.
    const glm::vec4 clip = viewProjection * glm::vec4(2.0f, 1.0f, 10.0f, 1.0f);
    EXPECT_GT(clip.x / clip.w, 0.0f);
    EXPECT_GT(clip.y / clip.w, 0.0f);
}

TEST(CameraTest, FollowsTheSceneBrainUnlessToldOtherwiseAndAPoseSourceWins)
{
    Scene scene;
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 1, 0});
    camera.SetFieldOfView(50.0f);
    EXPECT_EQ(camera.Pose().position, glm::vec3(0, 1, 0));
    EXPECT_EQ(camera.Pose().fieldOfView, 50.0f);

    SceneObject& rig = scene.CreateObject("Camera Rig");
    rig.GetTransform().SetPosition({4, 5, 6});
    rig.AddComponent<CameraBrain>();
    scene.Tick(1.0f / 60.0f);
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f); // found within a second of appearing
    EXPECT_EQ(camera.Pose().position, glm::vec3(4, 5, 6));
    EXPECT_EQ(camera.Pose().fieldOfView, 60.0f) << "the brain's field of view";

    camera.SetFollowsBrain(false);
    EXPECT_EQ(camera.Pose().position, glm::vec3(0, 1, 0));
    // The source writes only the position, and it beats the camera's own transform at (0, 1, 0).
    camera.SetPoseSource([](CameraPose& pose) {
        pose.position = {7, 7, 7};
        return true;
    });
    EXPECT_EQ(camera.Pose().position, glm::vec3(7, 7, 7));
}

} // namespace
} // namespace Engine
