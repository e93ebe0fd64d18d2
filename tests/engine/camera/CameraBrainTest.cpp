/*
 * Checks which virtual camera a CameraBrain makes live and how it blends from one to the next.
 * BrainRig holds a scene with one brain and adds cameras at known positions and priorities. The
 * tests change priorities or enabled states, tick the scene, and only then read the brain.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"

namespace {

struct BrainRig {
    Engine::VirtualCamera& Camera(const std::string& name, glm::vec3 position, int priority)
    {
        auto& c = scene.CreateObject(name).AddComponent<Engine::VirtualCamera>();
        c.GetTransform().SetPosition(position);
        c.SetPriority(priority);
        return c;
    }
    // Must be declared before brain, whose initialiser creates its object in this scene.
    Engine::Scene scene;
    Engine::CameraBrain& brain = scene.CreateObject("Main Camera").AddComponent<Engine::CameraBrain>();
};

TEST(CameraBrain, PicksTheHighestPriorityAndTheMostRecentlyEnabledOnTies)
{
    BrainRig rig;
    // With no blend time the brain stands exactly at the new live camera after one tick.
    rig.brain.SetDefaultBlend(0.0f);
    auto& low = rig.Camera("Low", glm::vec3(1, 0, 0), 5);
    auto& first = rig.Camera("First", glm::vec3(2, 0, 0), 20);
    auto& second = rig.Camera("Second", glm::vec3(3, 0, 0), 20);
    rig.scene.Tick(0.1f);
    EXPECT_EQ(rig.brain.LiveCamera(), &second);
    EXPECT_EQ(rig.brain.GetTransform().Position(), glm::vec3(3, 0, 0));

    first.SetEnabled(false);
    first.SetEnabled(true); // enabled again: now the most recent of the two
    rig.scene.Tick(0.1f);
    EXPECT_EQ(rig.brain.LiveCamera(), &first);

    first.SetEnabled(false);
    second.SetEnabled(false);
    rig.scene.Tick(0.1f);
    EXPECT_EQ(rig.brain.LiveCamera(), &low);
    // Priority comes before recency: 30 beats the 20 of the camera enabled after it.
    low.SetPriority(30);
    second.SetEnabled(true);
    rig.scene.Tick(0.1f);
    EXPECT_EQ(rig.brain.LiveCamera(), &low);
}

TEST(CameraBrain, BlendsToANewLiveCameraOverTheDefaultTimeEasingInAndOut)
{
    BrainRig rig;
    rig.brain.SetDefaultBlend(1.0f);
    auto& a = rig.Camera("A", glm::vec3(0, 0, 0), 10);
    a.SetFieldOfView(40.0f);
    rig.scene.Tick(0.1f); // first view: a cut
    EXPECT_EQ(rig.brain.Position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(rig.brain.FieldOfView(), 40.0f);

    auto& b = rig.Camera("B", glm::vec3(10, 0, 0), 20);
    b.SetFieldOfView(60.0f);
    for (int i = 0; i < 3; ++i) rig.scene.Tick(0.1f);
    // The blend started on the frame B appeared, with that frame's delta: 0.3 s in.
    EXPECT_TRUE(rig.brain.IsBlending());
    // x runs from 0 to 10, so it is ten times the eased weight.
    EXPECT_NEAR(rig.brain.Position().x, 10.0f * Engine::CameraState::EaseInOut(0.3f), 1e-4f);
    for (int i = 0; i < 2; ++i) rig.scene.Tick(0.1f);
    EXPECT_NEAR(rig.brain.Position().x, 5.0f, 1e-4f); // halfway at half time
    EXPECT_NEAR(rig.brain.FieldOfView(), 50.0f, 1e-3f);
    // 3 + 2 + 5 ticks of 0.1 s make up the whole 1 s blend.
    for (int i = 0; i < 5; ++i) rig.scene.Tick(0.1f);
    EXPECT_FALSE(rig.brain.IsBlending());
    EXPECT_EQ(rig.brain.Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(rig.brain.LiveCamera(), &b);
}

} // namespace
