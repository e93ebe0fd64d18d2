/*
 * Checks which timeline each camera move plays, which it stops, and how the view and the menu
 * routines follow, on a rig built in code. Rig wires the controller to its cameras and timelines
 * inside the scene load and records the routine calls as text; the tests then call a move and
 * compare the playing timelines, the current view and that record. The last two tests look at the
 * main camera's damping after a kick and at the small follower components, the latter on the kick
 * fixture instead of the rig.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTimeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "game/parabola/Ball.h"
#include "game/camera/CameraController.h"
#include "game/core/FollowBallZPos.h"
#include "game/util/FollowPlayerDirectly.h"
#include "game/util/IgnoreParentRotation.h"
#include "tests/support/KickFixture.h"

namespace {

using Code::Game::Camera::CameraController;
using Code::Game::Camera::ECameraType;
using Timelines = CameraController::Timelines;
using TimelineField = Engine::Handle<Engine::CameraTimeline> Timelines::*;

// Pairs a timeline's name with the pointer to its member in Timelines, so that building the rig
// and reading it back go through one table.
struct NamedTimeline {
    const char* name;
    TimelineField field;
};

// The order here is also the order in which Playing lists its names, so moving a row changes what
// the tests must expect.
const std::vector<NamedTimeline>& AllTimelines()
{
    static const std::vector<NamedTimeline> all{
        {"mainToClothing", &Timelines::mainToClothingTimeline},
        {"mainToFootball", &Timelines::mainToFootballTimeline},
        {"clothingToMain", &Timelines::clothingToMainTimeline},
        {"clothingToFace", &Timelines::clothingToFaceTimeline},
        {"clothingToBack", &Timelines::clothingToBackTimeline},
        {"faceToBack", &Timelines::faceToBackTimeline},
        {"faceToClothing", &Timelines::faceToClothingTimeline},
        {"faceToMain", &Timelines::faceToMainTimeline},
        {"backToFace", &Timelines::backToFaceTimeline},
        {"backToClothing", &Timelines::backToClothingTimeline},
        {"backToMain", &Timelines::backToMainTimeline},
        {"footballToMain", &Timelines::footballToMainTimeline},
        {"footballToClothing", &Timelines::footballToClothingTimeline},
    };
    return all;
}

// The rig: a brain, seven virtual cameras and thirteen one-clip timelines.
class Rig {
public:
    Rig()
    {
        // The callbacks made in here capture this, so a Rig must stay where it was built and not
        // be copied or moved.
        scene.Load([this](Engine::Scene& s) {
            Engine::SceneObject& root = s.CreateObject("Rig");
            s.CreateObject("Brain", &root).AddComponent<Engine::CameraBrain>();
            CameraController::Cameras cameras;
            Engine::VirtualCamera* made[7];
            // The names follow the order of the members of Cameras, because the assignment below
            // fills them by position.
            const char* names[7] = {"Main", "Clothing", "Football", "Face", "Back", "MiddleOne", "MiddleTwo"};
            for (int i = 0; i < 7; ++i)
                made[i] = &s.CreateObject(names[i], &root).AddComponent<Engine::VirtualCamera>();
            cameras = {made[0], made[1], made[2], made[3], made[4], made[5], made[6]};
            Timelines timelines;
            for (const NamedTimeline& t : AllTimelines()) {
                auto& timeline = s.CreateObject(t.name, &root).AddComponent<Engine::CameraTimeline>();
                // The clips share one camera: the tests read just whether a timeline plays, not
                // where it leads.
                timeline.AddClip(*made[1], 0.0f, 2.0f, 1.0f);
                timelines.*t.field = &timeline;
            }
            controller = &root.AddComponent<CameraController>();
            controller->Assign(cameras, timelines);
            // The times are cut to whole numbers to keep the record short: 1.0f is written as
            // "topBottom 1", not "topBottom 1.000000".
            controller->SetCharacterMenuRoutines(
                [this](float t1) { return Record("topBottom " + std::to_string(static_cast<int>(t1))); },
                [this](float t2, bool keep) {
                    return Record("carousel " + std::to_string(static_cast<int>(t2)) + (keep ? " true" : " false"));
                });
        });
    }

    // The names of the timelines that are playing.
    std::vector<std::string> Playing() const
    {
        // Names come out in table order, not in the order the timelines were started. An empty
        // handle is skipped.
        std::vector<std::string> out;
        for (const NamedTimeline& t : AllTimelines())
            if (Engine::CameraTimeline* timeline = (controller->GetTimelines().*t.field).Get();
                timeline && timeline->IsPlaying())
                out.push_back(t.name);
        return out;
    }
    void StopAll()
    {
        for (const NamedTimeline& t : AllTimelines())
            KickTests::Ref((controller->GetTimelines().*t.field).Get()).Stop();
        calls.clear();
    }

    // The text is taken by value because the routine outlives the call that made it, and a
    // reference to the caller's temporary would dangle. It is recorded before the first wait,
    // since the view table reads calls without ticking the scene.
    Engine::Routine Record(std::string call)
    {
        calls.push_back(call);
        co_await Engine::Wait::NextFrame();
    }

    Engine::Scene scene;
    // Points at a component that the scene owns.
    CameraController* controller = nullptr;
    std::vector<std::string> calls;
};

TEST(CameraController, OnlyTheMainCameraIsEnabledAtCreation)
{
    Rig rig;
    const auto& c = rig.controller->GetCameras();
    EXPECT_TRUE(KickTests::Ref(c.mainCamera.Get()).Enabled());
    for (const auto* other : {&c.clothingCamera, &c.footballCamera, &c.faceCamera, &c.backNumberCamera,
                              &c.middleCameraOne, &c.middleCameraTwo})
        EXPECT_FALSE(KickTests::Ref(other->Get()).Enabled());
    EXPECT_EQ(rig.controller->CurrentActiveCamera, ECameraType::MAIN);
}

// Each row is one move from one view. A refused move returns false, logs an error, plays nothing
// and leaves the view as it was.
TEST(CameraController, ViewTable)
{
    using Move = bool (CameraController::*)();
    struct Row {
        const char* move;
        Move call;
        ECameraType from;
        const char* plays; // "" plays nothing
        ECameraType to;
        std::vector<std::string> routines;
        bool error;
    };
    const Move main = &CameraController::SetMainCamera;
    const Move clothing = &CameraController::SetClothingCamera;
    const Move football = &CameraController::SetFootballCamera;
    const Move face = &CameraController::SetFaceCamera;
    const Move back = &CameraController::SetBackNMBRCamera;
    using E = ECameraType;
    // Two groups break the pattern. Clothing from clothing plays nothing yet counts as a success,
    // while the other moves to their own view are errors, except football, which plays
    // mainToFootball from whichever of the listed views it starts. In the routines, topBottom gets
    // 2 when the back view is at either end and 1 between clothing and face; the carousel flag is
    // true just for moves into the back view.
    const std::vector<Row> rows{
        {"main", main, E::CLOTHING, "clothingToMain", E::MAIN, {}, false},
        {"main", main, E::FOOTBALL, "footballToMain", E::MAIN, {}, false},
        {"main", main, E::FACE, "faceToMain", E::MAIN, {}, false},
        {"main", main, E::BACKNBR, "backToMain", E::MAIN, {}, false},
        {"main", main, E::MAIN, "", E::MAIN, {}, true},
        {"clothing", clothing, E::MAIN, "mainToClothing", E::CLOTHING, {}, false},
        {"clothing", clothing, E::FOOTBALL, "footballToClothing", E::CLOTHING, {}, false},
        {"clothing", clothing, E::FACE, "faceToClothing", E::CLOTHING, {"topBottom 1", "carousel 1 false"}, false},
        {"clothing", clothing, E::BACKNBR, "backToClothing", E::CLOTHING, {"topBottom 2", "carousel 1 false"}, false},
        {"clothing", clothing, E::CLOTHING, "", E::CLOTHING, {}, false},
        {"football", football, E::MAIN, "mainToFootball", E::FOOTBALL, {}, false},
        {"football", football, E::FACE, "mainToFootball", E::FOOTBALL, {}, false},
        {"football", football, E::FOOTBALL, "mainToFootball", E::FOOTBALL, {}, false},
        {"face", face, E::CLOTHING, "clothingToFace", E::FACE, {"topBottom 1", "carousel 1 false"}, false},
        {"face", face, E::BACKNBR, "backToFace", E::FACE, {"topBottom 2", "carousel 2 false"}, false},
        {"face", face, E::MAIN, "", E::MAIN, {}, true},
        {"face", face, E::FOOTBALL, "", E::FOOTBALL, {}, true},
        {"face", face, E::FACE, "", E::FACE, {}, true},
        {"back", back, E::CLOTHING, "clothingToBack", E::BACKNBR, {"topBottom 2", "carousel 2 true"}, false},
        {"back", back, E::FACE, "faceToBack", E::BACKNBR, {"topBottom 2", "carousel 2 true"}, false},
        {"back", back, E::MAIN, "", E::MAIN, {}, true},
        {"back", back, E::FOOTBALL, "", E::FOOTBALL, {}, true},
        {"back", back, E::BACKNBR, "", E::BACKNBR, {}, true},
    };
    for (const Row& row : rows) {
        // A new rig per row, so that no timeline or recorded call is left over from the row
        // before.
        Rig rig;
        // The view is set directly instead of by a move, which would leave a timeline of its own
        // playing.
        rig.controller->CurrentActiveCamera = row.from;
        Engine::LogCapture log;
        const bool moved = (rig.controller->*row.call)();
        const std::string where = std::string(row.move) + " from " + std::string(ToString(row.from));
        EXPECT_EQ(moved, !row.error) << where;
        const std::vector<std::string> playing = rig.Playing();
        // An empty string starts with the terminating zero, so this is false for the rows that
        // play nothing.
        if (*row.plays)
            EXPECT_EQ(playing, std::vector<std::string>{row.plays}) << where;
        else
            EXPECT_TRUE(playing.empty()) << where;
        EXPECT_EQ(rig.controller->CurrentActiveCamera, row.to) << where;
        EXPECT_EQ(rig.calls, row.routines) << where;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "has no move from"), row.error) << where;
    }
}

TEST(CameraController, AMoveStopsTheTimelinesLeavingItsTargetFirst)
{
    // No frame is ticked in this test, so a timeline leaves the list only when a move stops it.
    Rig rig;
    rig.controller->SetClothingCamera(); // plays mainToClothing
    rig.controller->SetFaceCamera();     // clothingToFace; mainToClothing keeps running
    EXPECT_EQ(rig.Playing(), (std::vector<std::string>{"mainToClothing", "clothingToFace"}));
    rig.controller->SetClothingCamera(); // stops the ones leaving CLOTHING: clothingToFace
    EXPECT_EQ(rig.Playing(), (std::vector<std::string>{"mainToClothing", "faceToClothing"}));
    rig.controller->SetMainCamera(); // stops mainToClothing and mainToFootball
    // faceToClothing goes on because it leaves FACE, not the new target MAIN.
    EXPECT_EQ(rig.Playing(), (std::vector<std::string>{"clothingToMain", "faceToClothing"}));
}

TEST(CameraController, KickDampingIsHeldThenEasedAway)
{
    Rig rig;
    Engine::VirtualCamera& main = KickTests::Ref(rig.controller->GetCameras().mainCamera.Get());
    // Damping of 3 held for one second; the checks below then find half of it at 2.25 s and almost
    // none at 3.5 s, which fits an ease of 2.5 s.
    rig.controller->SetCameraZDamp(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(main.ZDamping(), 3.0f);
    const float dt = 1.0f / 60.0f;
    // Runs to a scene time counted from the start, not for a duration. The small margin avoids an
    // extra frame when the summed time falls just short. It stops on the first frame at or past t:
    // 0.99 s takes 60 frames and ends at about 1.0 s.
    auto runTo = [&](double t) {
        while (rig.scene.Time().Time() < t - 1e-9) rig.scene.Tick(dt);
    };
    runTo(0.99);
    EXPECT_FLOAT_EQ(main.ZDamping(), 3.0f);
    runTo(2.25);
    // The margin covers being a frame off: a fade of 3 over 2.5 s changes by about 0.02 per frame.
    EXPECT_NEAR(main.ZDamping(), 1.5f, 0.05f);
    runTo(3.5);
    EXPECT_LT(main.ZDamping(), 0.05f);
    const float settled = main.ZDamping();
    runTo(6.0);
    EXPECT_FLOAT_EQ(main.ZDamping(), settled); // left there, not forced to 0
    EXPECT_GE(settled, 0.0f);
}

TEST(CameraRigHelpers, FollowersAndIgnoredParentRotation)
{
    KickTests::KickFixture f;
    Code::Game::FollowBallZPos* ahead = nullptr;
    Engine::SceneObject* onBall = nullptr;
    Engine::SceneObject* upright = nullptr;
    // Runs during Build and already uses f.ball, so the ball has to exist before the fixture calls
    // this.
    f.extraBuild = [&](Engine::Scene& s) {
        Engine::SceneObject& a = s.CreateObject("LookAhead");
        a.GetTransform().SetPosition({2.0f, 1.5f, 0.0f});
        ahead = &a.AddComponent<Code::Game::FollowBallZPos>();
        ahead->AssignBall(&f.ball->Object());
        onBall = &s.CreateObject("OnBall");
        // Unlike the look-ahead object it is given no target here, so it has to find the ball by
        // itself.
        onBall->AddComponent<Code::Game::Util::FollowPlayerDirectly>();
        // A child of the ball, so without the component it would turn with it.
        upright = &s.CreateObject("Upright", &f.ball->Object());
        upright->AddComponent<Code::Game::Util::IgnoreParentRotation>();
    };
    f.Build();
    f.ball->GetTransform().SetPosition({1.0f, 4.0f, 120.0f});
    f.ball->GetTransform().SetRotation(glm::angleAxis(1.0f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f))));
    f.Tick();
    const glm::vec3 a = ahead->GetTransform().Position();
    EXPECT_FLOAT_EQ(a.x, 2.0f);
    EXPECT_FLOAT_EQ(a.y, 1.5f);
    // 50 ahead of the ball's 120. Only z follows; x and y keep the values set at creation.
    EXPECT_FLOAT_EQ(a.z, 170.0f);
    const glm::vec3 b = onBall->GetTransform().Position();
    EXPECT_FLOAT_EQ(b.z, 120.0f);
    EXPECT_FLOAT_EQ(b.y, 4.0f);
    const glm::quat r = upright->GetTransform().Rotation();
    // A w of 1 or -1 means no rotation, as a quaternion and its negative describe the same one;
    // hence the absolute value.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
}

} // namespace
