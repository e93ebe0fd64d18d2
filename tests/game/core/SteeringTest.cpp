#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/InputActions.h"
#include "engine/ui/UiSystem.h"
#include "game/util/SmoothDamp.h"
#include "tests/support/KickFixture.h"

namespace {

using Code::Game::PlayerInputController;
using KickTests::KickFixture;

TEST(PlayerInputController, MiddleThirdOfA1080PixelScreen)
{
    KickFixture f;
    f.screenWidth = 1080;
    f.screenHeight = 1920;
    f.Build();
    f.Tick();
    EXPECT_FLOAT_EQ(f.steering->ScreenFraction(), 360.0f);

    struct Row {
        float x;      // pointer, pixels
        float before; // input before the press
        float after;
    };
    for (const Row& row :
         {Row{540.0f, 0.1f, 0.5f}, Row{450.0f, 0.9f, 0.25f}, Row{700.0f, 0.0f, 340.0f / 360.0f},
          Row{200.0f, 0.3f, 0.3f}, Row{360.0f, 0.3f, 0.3f}, Row{720.0f, 0.6f, 0.6f}, Row{1000.0f, 0.7f, 0.7f}}) {
        f.steering->input = row.before;
        f.Scene().GetInput().PointerDown({row.x, 500.0f});
        EXPECT_FLOAT_EQ(f.steering->HandleInput(), row.after) << row.x;
        f.Scene().GetInput().PointerUp();
    }
    f.steering->input = 0.4f;
    EXPECT_FLOAT_EQ(f.steering->HandleInput(), 0.4f); // not held
}

// Steers the flight: the parabola root is the target, smoothing 1 s.
TEST(PlayerInputController, MapsOntoMinMaxPosAndFollowsTheFinger)
{
    KickFixture f;
    f.screenWidth = 1080;
    f.Build();
    f.Tick();
    f.steering->Target = f.parabolaRoot;
    f.steering->TakeInput = true;
    f.Scene().GetInput().PointerDown({450.0f, 300.0f}); // input 0.25 -> x = -2.5 of (-5, 5)
    f.Tick();
    EXPECT_FLOAT_EQ(f.steering->InputX(), 0.25f);
    f.Run(1.0);
    EXPECT_FLOAT_EQ(f.steering->SmoothTime(), 1.0f);
    const float afterOneSecond = f.parabolaRoot->GetTransform().Position().x;
    EXPECT_LT(afterOneSecond, -1.5f);
    EXPECT_GT(afterOneSecond, -2.5f);
    f.Run(4.0);
    EXPECT_NEAR(f.parabolaRoot->GetTransform().Position().x, -2.5f, 0.01f);
    EXPECT_FLOAT_EQ(f.parabolaRoot->GetTransform().Position().z, 0.0f);

    // Lifting the finger stops the target at once; pressing again goes on from there.
    f.Scene().GetInput().PointerMove({720.0f - 1.0f, 300.0f});
    f.Run(0.2);
    f.Scene().GetInput().PointerUp();
    const float lifted = f.parabolaRoot->GetTransform().Position().x;
    f.Run(1.0);
    EXPECT_FLOAT_EQ(f.parabolaRoot->GetTransform().Position().x, lifted);
    f.Scene().GetInput().PointerDown({719.0f, 300.0f});
    f.Run(0.1);
    EXPECT_GT(f.parabolaRoot->GetTransform().Position().x, lifted);
}

// Keys, the D-pad and the stick aim like a finger at the middle third: full left is input 0,
// full right input 1, the stick in between; letting go leaves the input where it was.
TEST(PlayerInputController, KeysThePadAndTheStickAimOverTheFingersRange)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.steering->Target = f.parabolaRoot;
    f.steering->TakeInput = true;
    Engine::Input& input = f.Scene().GetInput();
    struct Row {
        const char* key; // held key, or "" for the stick alone
        glm::vec2 stick;
        float expected;
    };
    for (const Row& row : {Row{"Left", {0, 0}, 0.0f}, Row{"Right", {0, 0}, 1.0f}, Row{"A", {0, 0}, 0.0f},
                           Row{"D", {0, 0}, 1.0f}, Row{"PadLeft", {0, 0}, 0.0f}, Row{"PadRight", {0.3f, 0}, 1.0f},
                           Row{"", {0.5f, 0.9f}, 0.75f}, Row{"", {-0.2f, 0}, 0.4f}}) {
        f.steering->input = 0.3f;
        if (*row.key) input.KeyDown(row.key);
        input.SetStick(row.stick);
        f.Tick();
        EXPECT_FLOAT_EQ(f.steering->InputX(), row.expected) << row.key << " " << row.stick.x;
        if (*row.key) input.KeyUp(row.key);
        input.SetStick({0, 0});
        f.Tick();
        EXPECT_FLOAT_EQ(f.steering->InputX(), row.expected) << "let go"; // unchanged
    }
    // Both arrows at once steer nowhere.
    f.steering->input = 0.3f;
    input.KeyDown("Left");
    input.KeyDown("Right");
    f.Tick();
    EXPECT_FLOAT_EQ(f.steering->InputX(), 0.3f);
}

// A key is read at the input step: the frame tick of its own frame takes it, the physics ticks
// from the next frame on move the target; after the release the next frame's ticks stop.
TEST(PlayerInputController, AKeyMovesTheTargetFromTheNextFramesPhysicsTicksAndStopsAFrameAfterTheRelease)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.steering->Target = f.parabolaRoot;
    f.steering->TakeInput = true;
    f.Tick();
    auto rootX = [&] { return f.parabolaRoot->GetTransform().Position().x; };
    Engine::Input& input = f.Scene().GetInput();

    input.KeyDown("Right");
    f.Tick();
    EXPECT_FLOAT_EQ(f.steering->InputX(), 1.0f);
    EXPECT_FLOAT_EQ(rootX(), 0.0f); // this frame's physics ticks ran before its input step
    f.Run(1.0);
    const float moved = rootX();
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, f.steering->MinMaxPos.y); // smoothed over about a second, as for a finger
    EXPECT_FLOAT_EQ(f.steering->SmoothTime(), 1.0f);

    input.KeyUp("Right");
    f.Tick(); // its physics ticks still saw the key held
    const float released = rootX();
    f.Run(1.0);
    EXPECT_FLOAT_EQ(rootX(), released);
}

// A paused run: the arrows neither steer nor are kept from the pause menu.
TEST(PlayerInputController, APausedRunDoesNotSteerByKeysAndLeavesTheArrowsToTheMenus)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.steering->Target = f.parabolaRoot;
    f.steering->TakeInput = true;
    f.Tick();
    Engine::UI::InputActions& actions = Engine::UI::UiSystem::Find(f.Scene())->Actions();
    EXPECT_TRUE(actions.Steering());
    f.ball->paused = true;
    f.Tick();
    EXPECT_FALSE(actions.Steering());
    f.Scene().GetInput().KeyDown("Left");
    f.Tick();
    EXPECT_FLOAT_EQ(f.steering->InputX(), 0.5f);
    f.Run(0.5);
    EXPECT_FLOAT_EQ(f.parabolaRoot->GetTransform().Position().x, 0.0f);
    f.ball->paused = false;
    f.Run(0.5);
    EXPECT_LT(f.parabolaRoot->GetTransform().Position().x, 0.0f);
}

TEST(PlayerInputController, NothingMovesWithoutATargetOrWithSteeringOff)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.Scene().GetInput().PointerDown({300.0f, 300.0f});
    f.steering->TakeInput = true;
    f.Run(0.5); // no target
    f.steering->Target = f.parabolaRoot;
    f.steering->TakeInput = false;
    f.Run(0.5);
    EXPECT_FLOAT_EQ(f.parabolaRoot->GetTransform().Position().x, 0.0f);
}

// After the first bounce the smoothing follows the ball's forward speed: 4 - 3 r.
TEST(PlayerInputController, SmoothingTimeFollowsTheBallsSpeed)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.ball->hasBeenKicked = true;
    EXPECT_FLOAT_EQ(f.steering->CurrentSmoothTime(), 1.0f); // in flight

    // A first ground contact: drop the ball.
    f.ball->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    f.Tick();
    f.Body().SetKinematic(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->HadFirstBounce(); }, 5.0));
    EXPECT_FLOAT_EQ(f.steering->CurrentSmoothTime(), 1.0f); // until the start speed is taken
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->StartZVelocitySet; }, 1.0));

    // In the air, without gravity, so nothing but the test changes its speed.
    f.Body().SetUseGravity(false);
    f.ball->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    struct Row {
        float startZ;
        float z;
        float smooth;
    };
    for (const Row& row : {Row{10.0f, 10.0f, 1.0f}, Row{10.0f, 5.0f, 2.5f}, Row{10.0f, 0.0f, 4.0f},
                           Row{-4.0f, -2.0f, 2.5f}, Row{0.0f, 3.0f, 4.0f} /* no start speed: as slow as it gets */,
                           Row{10.0f, 15.0f, -0.5f} /* faster than 4/3 of the start: arrives at once */}) {
        f.Body().SetVelocity({0.0f, 0.0f, row.z});
        f.Tick();
        f.ball->StartZVelocity = row.startZ;
        EXPECT_NEAR(f.steering->CurrentSmoothTime(), row.smooth, 0.03f) << row.z << " / " << row.startZ;
    }
}

// A ball faster than 4/3 of its start speed: the target still moves, in one finite step.
TEST(PlayerInputController, NonPositiveSmoothingMovesTheTargetInOneStep)
{
    KickFixture f;
    f.screenWidth = 1080;
    f.Build();
    f.Tick();
    f.ball->hasBeenKicked = true;
    f.ball->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    f.Tick();
    f.Body().SetKinematic(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->StartZVelocitySet; }, 5.0));
    f.Body().SetUseGravity(false);
    f.ball->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    f.ball->StartZVelocity = 1.0f;
    f.Body().SetVelocity({0.0f, 0.0f, 2.0f}); // r = 2: smoothing -2 s
    f.steering->TakeInput = true;
    f.Scene().GetInput().PointerDown({450.0f, 300.0f}); // x = -2.5
    f.Tick(2);
    EXPECT_LT(f.steering->SmoothTime(), 0.0f);
    EXPECT_NEAR(f.ball->GetTransform().Position().x, -2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(f.steering->Velocity().x, 0.0f);
}

TEST(SmoothDamp, ZeroOrNegativeSmoothingArrivesInOneFiniteStep)
{
    for (float smooth : {0.0f, -0.5f, -100.0f}) {
        float velocity = 3.0f;
        const float x = Code::Game::Util::SmoothDamp(1.0f, -4.0f, velocity, smooth, 0.02f);
        EXPECT_FLOAT_EQ(x, -4.0f);
        EXPECT_FLOAT_EQ(velocity, 0.0f);
    }
    // A tiny positive time still never overshoots.
    float velocity = 0.0f;
    const float x = Code::Game::Util::SmoothDamp(0.0f, 1.0f, velocity, 1e-6f, 0.02f);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_LE(x, 1.0f);
}

TEST(SmoothDamp, ArrivesInAboutTheSmoothingTime)
{
    for (float smooth : {1.0f, 2.5f, 4.0f}) {
        float x = 0.0f;
        float velocity = 0.0f;
        for (float t = 0.0f; t < smooth; t += 0.02f)
            x = Code::Game::Util::SmoothDamp(x, 10.0f, velocity, smooth, 0.02f);
        EXPECT_GT(x, 5.0f) << smooth;  // well on the way after smoothTime
        EXPECT_LT(x, 10.0f) << smooth; // critically damped: never past the target
        for (int i = 0; i < 2000; ++i) x = Code::Game::Util::SmoothDamp(x, 10.0f, velocity, smooth, 0.02f);
        EXPECT_NEAR(x, 10.0f, 1e-3f);
    }
}

} // namespace
