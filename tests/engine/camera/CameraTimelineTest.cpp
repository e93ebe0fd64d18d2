#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTimeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

namespace {

// The field view and a close-up, moved between by timelines like the customisation menus do.
struct Views {
    Views()
    {
        main.GetTransform().SetPosition(glm::vec3(0, 5, -10));
        clothing.GetTransform().SetPosition(glm::vec3(2, 1.5f, 3));
        clothing.SetFieldOfView(30.0f);
        clothing.SetEnabled(false);
        scene.Tick(0.1f);
    }
    Engine::VirtualCamera& Camera(const std::string& name)
    {
        return scene.CreateObject(name).AddComponent<Engine::VirtualCamera>();
    }
    Engine::CameraTimeline& Timeline(const std::string& name)
    {
        return scene.CreateObject(name).AddComponent<Engine::CameraTimeline>();
    }
    // What the game does to play a move: rewind, show the first frame at once, play.
    static void PlayFromStart(Engine::CameraTimeline& t)
    {
        t.SetTime(0.0f);
        t.Evaluate();
        t.Play();
    }
    void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }

    Engine::Scene scene;
    Engine::CameraBrain& brain = scene.CreateObject("Main Camera").AddComponent<Engine::CameraBrain>();
    Engine::VirtualCamera& main = Camera("MainCamera");
    Engine::VirtualCamera& clothing = Camera("ClothingCamera");
};

TEST(CameraTimeline, EvaluateAtTimeZeroTakesEffectAtOnce)
{
    Views v;
    ASSERT_EQ(v.brain.LiveCamera(), &v.main);
    auto& cut = v.Timeline("MainToClothing");
    cut.AddClip(v.clothing, 0.0f, 1.0f); // no blend: a cut at 0

    cut.SetTime(0.0f);
    cut.Evaluate();
    EXPECT_TRUE(v.clothing.Enabled());
    EXPECT_EQ(v.brain.LiveCamera(), &v.clothing);
    EXPECT_EQ(v.brain.GetTransform().Position(), glm::vec3(2, 1.5f, 3)); // before any frame
    EXPECT_FLOAT_EQ(v.brain.FieldOfView(), 30.0f);
}

TEST(CameraTimeline, BlendReachesTheClipCameraAtItsEndAndHoldsIt)
{
    Views v;
    auto& move = v.Timeline("MainToClothing");
    move.AddClip(v.clothing, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(move.Duration(), 1.0f);

    Views::PlayFromStart(move);
    EXPECT_EQ(v.brain.Position(), glm::vec3(0, 5, -10)); // weight 0: still the field view
    v.Frames(5);                                         // it advances from the next frame on
    EXPECT_NEAR(move.Time(), 0.5f, 1e-5f);
    EXPECT_NEAR(v.brain.Position().x, 1.0f, 1e-4f); // halfway
    EXPECT_TRUE(move.IsPlaying());
    v.Frames(5);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FLOAT_EQ(move.Time(), 1.0f);
    EXPECT_EQ(v.brain.Position(), glm::vec3(2, 1.5f, 3));
    EXPECT_FALSE(v.brain.IsBlending());

    v.main.SetPriority(50); // the held shot wins over priorities
    v.Frames(10);
    EXPECT_EQ(v.brain.LiveCamera(), &v.clothing);
}

// Played from a frame tick, a timeline first advances on the following frame.
class PlayOnClick : public Engine::Component {
public:
    void OnUpdate() override
    {
        if (!pressed) return;
        pressed = false;
        Views::PlayFromStart(*timeline);
    }
    bool pressed = false;
    Engine::CameraTimeline* timeline = nullptr;
};

TEST(CameraTimeline, PlayedDuringAFrameStartsAdvancingOnTheNext)
{
    Views v;
    auto& button = v.scene.CreateObject("ClothingButton").AddComponent<PlayOnClick>();
    auto& move = v.Timeline("MainToClothing"); // ticks after the button in each frame
    move.AddClip(v.clothing, 0.0f, 1.0f, 1.0f);
    button.timeline = &move;
    v.Frames(1);
    button.pressed = true;
    v.Frames(1);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_FLOAT_EQ(move.Time(), 0.0f);
    v.Frames(1);
    EXPECT_NEAR(move.Time(), 0.1f, 1e-6f);
}

TEST(CameraTimeline, ChainedClipsBlendFromOneToTheNextOnScaledTime)
{
    Views v;
    auto& middle = v.Camera("MiddleCameraOne");
    middle.GetTransform().SetPosition(glm::vec3(10, 5, 0));
    middle.SetEnabled(false);
    auto& move = v.Timeline("MainToClothing");
    move.AddClip(v.clothing, 1.0f, 2.0f, 1.0f); // out of order on purpose: clips sort by start
    move.AddClip(middle, 0.0f, 1.0f, 0.0f);

    v.scene.Time().SetTimeScale(0.5f);
    Views::PlayFromStart(move);
    EXPECT_EQ(v.brain.Position(), glm::vec3(10, 5, 0)); // the middle view, cut in at 0
    v.Frames(30);                                       // 1.5 s of scaled time
    EXPECT_NEAR(move.Time(), 1.5f, 1e-4f);
    EXPECT_NEAR(v.brain.Position().x, 6.0f, 1e-3f); // halfway from middle (10) to clothing (2)
    v.Frames(10);
    EXPECT_EQ(v.brain.Position(), glm::vec3(2, 1.5f, 3));
}

TEST(CameraTimeline, TheLatestMoveWinsAndStopHandsBackToPriorities)
{
    Views v;
    auto& toClothing = v.Timeline("MainToClothing");
    toClothing.AddClip(v.clothing, 0.0f, 0.5f, 0.5f);
    auto& toMain = v.Timeline("ClothingToMain");
    toMain.AddClip(v.main, 0.0f, 0.5f, 0.5f);

    Views::PlayFromStart(toClothing);
    v.Frames(10);
    ASSERT_EQ(v.brain.LiveCamera(), &v.clothing);
    Views::PlayFromStart(toMain); // the first one still holds its end; this one takes over
    v.Frames(10);
    EXPECT_EQ(v.brain.LiveCamera(), &v.main);
    EXPECT_EQ(v.brain.Position(), glm::vec3(0, 5, -10));

    // Both cameras stay enabled; after a stop the main camera, prioritised last, keeps the view.
    toMain.Stop();
    toClothing.Stop();
    v.Frames(30);
    EXPECT_EQ(v.brain.LiveCamera(), &v.main);
    EXPECT_EQ(v.brain.Position(), glm::vec3(0, 5, -10));
}

TEST(CameraTimeline, ClipsLoadFromDesignerDataAndBadEntriesAreLeftOut)
{
    Engine::LogCapture log;
    Views v;
    auto& move = v.Timeline("MainToClothing");
    const auto clips = nlohmann::json::parse(R"([
        {"camera": "ClothingCamera", "start": 0.5, "end": 1.5, "blendIn": 1.0},
        {"camera": "MainCamera", "start": 0},
        {"camera": "NoSuchCamera", "start": 0, "end": 1},
        {"camera": "MainCamera", "start": 2, "end": 1},
        {"start": 0, "end": 1}
    ])");
    const auto find = [&](const std::string& name) -> Engine::VirtualCamera* {
        Engine::SceneObject* o = v.scene.FindObject(name);
        return o ? o->GetComponent<Engine::VirtualCamera>() : nullptr;
    };
    EXPECT_EQ(move.LoadClips(clips, find), 2u);
    ASSERT_EQ(move.Clips().size(), 2u);
    EXPECT_EQ(move.Clips()[0].camera.Get(), &v.main);
    EXPECT_EQ(move.Clips()[1].camera.Get(), &v.clothing);
    EXPECT_FLOAT_EQ(move.Duration(), 1.5f);
    EXPECT_TRUE(log.Contains("unknown camera \"NoSuchCamera\""));
    EXPECT_TRUE(log.Contains("clip 3 has bad times"));
    EXPECT_TRUE(log.Contains("clip 4 names no camera"));
}

} // namespace
