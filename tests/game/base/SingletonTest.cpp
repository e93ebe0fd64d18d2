/*
 * Checks how a singleton is found, created and forgotten as objects and scenes come and go.
 * Instance() returns the registered component, or else one found in the scene, or else one on a
 * new object, while Registered() only reports. Neither takes a scene, so each test builds its
 * scene before asking.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/base/Singleton.h"

namespace {

using Code::Game::Base::Singleton;

class Registering : public Singleton<Registering> {};

// Declares its own creation hook and does not run the registration.
class Unregistered : public Singleton<Unregistered> {
public:
    void OnCreate() override {}
};

TEST(SingletonTest, MakesExactlyOneObjectWhenTheSceneHasNone)
{
    Engine::Scene scene;
    Registering& first = Registering::Instance();
    EXPECT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(scene.Root(0).Name(), "New Game Object");
    EXPECT_EQ(&first.Object(), &scene.Root(0));
    EXPECT_EQ(&Registering::Instance(), &first);
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST(SingletonTest, FindsAnUnregisteredInstanceInTheScene)
{
    Engine::Scene scene;
    auto& placed = scene.CreateObject("Placed").AddComponent<Unregistered>();
    // Confirms that nothing is registered yet, so the next call has to search the scene. That
    // search also registers what it finds.
    EXPECT_EQ(Unregistered::Registered(), nullptr);
    EXPECT_EQ(&Unregistered::Instance(), &placed);
    EXPECT_EQ(Unregistered::Registered(), &placed);
    EXPECT_EQ(scene.RootCount(), 1u);
}

// A later creation replaces the registration but leaves the earlier object in place, hence two
// roots.
TEST(SingletonTest, TheLastCreatedInstanceIsRegistered)
{
    Engine::Scene scene;
    scene.CreateObject("First").AddComponent<Registering>();
    auto& second = scene.CreateObject("Second").AddComponent<Registering>();
    EXPECT_EQ(&Registering::Instance(), &second);
    EXPECT_EQ(scene.RootCount(), 2u);
}

TEST(SingletonTest, ADestroyedInstanceReadsAsAbsent)
{
    Engine::Scene scene;
    auto& first = scene.CreateObject("First").AddComponent<Registering>();
    auto& second = scene.CreateObject("Second").AddComponent<Unregistered>();
    (void)second;
    EXPECT_EQ(&Registering::Instance(), &first);

    scene.Destroy(first.Object());
    // Checked before the tick, since a destroyed object must stop being handed out at once and not
    // only when the frame ends.
    EXPECT_EQ(Registering::Registered(), nullptr); // already on its way out this frame
    scene.Tick(1.0f / 60);
    Registering& replacement = Registering::Instance();
    EXPECT_NE(replacement.Object().Name(), "First");
}

// The inner block ends the first scene before the second begins. A registration that outlived its
// scene would show up here as a non-null pointer to a dead component.
TEST(SingletonTest, ANewSceneGetsItsOwnInstance)
{
    {
        Engine::Scene old;
        Registering::Instance();
    }
    Engine::Scene scene;
    EXPECT_EQ(Registering::Registered(), nullptr);
    EXPECT_EQ(&Registering::Instance().GetScene(), &scene);
}

} // namespace
