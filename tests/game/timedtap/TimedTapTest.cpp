/*
 * Follows a tap from the moving arrow to the kick: the arrow's place gives a colour, the colour
 * selects a model with words and a timing, and the timing with the power level moves the end point
 * of the ball's path. Most tests fill in a KickFixture, call Build, and then drive the clock with
 * Tick, Run or RunUntil. Zones and models must be set before Build. The last test leaves the
 * fixture aside and plays a small animator in a scene of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"
#include "tests/support/KickFixture.h"

namespace {

using namespace Code::Game::TimedTap;
using KickTests::KickFixture;
using KickTests::Ref;

TEST(TimedTapModel, NeverShowsTheLastOfSeveralWordsAndAlwaysASingleOne)
{
    Engine::Random random(3);
    TimedTapModel three{ETapColor::YELLOW, ETapTiming::PERFECT, {"first", "second", "third"}, 0.0f, 0.0f};
    std::map<std::string, int> seen;
    // Two words share 400 draws, about 200 each, so a bound of 100 tolerates chance while still
    // showing that both are used.
    for (int i = 0; i < 400; ++i) ++seen[three.GetRandomLine(random)];
    EXPECT_GT(seen["first"], 100);
    EXPECT_GT(seen["second"], 100);
    // Uses count rather than the index operator, which would insert the missing key.
    EXPECT_EQ(seen.count("third"), 0u);

    TimedTapModel one{ETapColor::RED, ETapTiming::BAD, {"only"}, 0.0f, 0.0f};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one.GetRandomLine(random), "only");
}

TEST(ArrowController, SweepsFromTheGameClock)
{
    struct Row {
        double t;
        float x;
    };
    // The sweep is a triangle wave between -0.65 and 0.65 with a period of 2 seconds, so it moves
    // 1.3 units a second. At t = 3.25 it is 1.25 seconds into its period, a quarter second past
    // the right edge: 0.65 - 0.325 = 0.325.
    for (const Row& row : {Row{0.0, -0.65f}, Row{0.25, -0.325f}, Row{0.5, 0.0f}, Row{1.0, 0.65f}, Row{1.5, 0.0f},
                           Row{2.0, -0.65f}, Row{3.25, 0.325f}})
        EXPECT_NEAR(ArrowController::SweepX(row.t), row.x, 1e-5f) << "t = " << row.t;
}

TEST(ArrowController, KeepsThePhaseOfTheClockAcrossAStop)
{
    KickFixture f;
    f.Build();
    f.Tick();
    ASSERT_TRUE(f.arrow->IsMoving()); // the tap controller's first-frame reset
    f.Run(0.3);
    f.arrow->StopMoving();
    const float stoppedAt = f.arrow->GetTransform().Position().x;
    f.Run(0.7);
    EXPECT_FLOAT_EQ(f.arrow->GetTransform().Position().x, stoppedAt);
    f.arrow->StartMoving();
    f.Tick();
    // The arrow does not continue from where it stopped. Its place is computed from the clock, so
    // after the pause it jumps to where it would have been had it never stopped.
    EXPECT_NEAR(f.arrow->GetTransform().Position().x, ArrowController::SweepX(f.Time()), 1e-5f);
    EXPECT_NEAR(f.arrow->GetTransform().Position().y, KickFixture::kArrowY, 1e-5f);
}

TEST(ArrowController, ReadsTheZoneItEnteredLast)
{
    KickFixture f;
    // A gap between Orange (ends at -0.1) and Yellow (starts at 0.05).
    f.zones = {{"Red", -0.5f, 0.2f},
               {"Orange", -0.2f, 0.2f},
               {"Yellow", 0.15f, 0.2f},
               {"Orrange-Yellow", 0.45f, 0.2f},
               {"Untagged", 0.6f, 0.05f}};
    f.Build();
    EXPECT_EQ(f.arrow->CurrentOverlappingColor(), ETapColor::RED); // before any zone

    struct Row {
        double t; // on the way right: x = -0.65 + 1.3 t
        ETapColor color;
    };
    // The rows share one fixture and its running clock, so their times must increase. At 0.5 the
    // arrow is at x = 0, in the gap, and keeps ORANGE. At 0.99 it is at about 0.637, past the zone
    // with the other tag, which ended at 0.625 and must not replace the last colour.
    for (const Row& row : {Row{0.2, ETapColor::RED}, Row{0.38, ETapColor::ORANGE},
                           Row{0.5, ETapColor::ORANGE} /* gap */, Row{0.62, ETapColor::YELLOW},
                           Row{0.85, ETapColor::ORANGEYELLOW}, Row{0.99, ETapColor::ORANGEYELLOW} /* other tag */}) {
        f.RunUntil([&] { return f.Time() >= row.t; });
        f.Tick(2); // the arrow's move reaches the physics world at the next fixed step
        EXPECT_EQ(f.arrow->CurrentOverlappingColor(), row.color) << "t = " << row.t;
    }
}

TEST(TimedTapController, TapBeforeAnyZoneReadsRed)
{
    KickFixture f;
    // The only zone begins at 0.45, far from the arrow's start at the left edge, so the colour
    // still has its initial value when the tap comes.
    f.zones = {{"Yellow", 0.5f, 0.1f}};
    f.Build();
    f.Tick();
    f.tap->PerformTap();
    ASSERT_NE(f.tap->CurrentTimedTapModel(), nullptr);
    EXPECT_EQ(f.tap->CurrentTappedColor(), ETapColor::RED);
    EXPECT_EQ(f.tap->CurrentTimedTapModel()->Timing, ETapTiming::BAD);
}

TEST(TimedTapController, EndPointIsMeasuredFromTheSameStartEveryKick)
{
    struct Row {
        int power;
        ETapTiming timing;
        float beyond;
    };
    // PERFECT gives 18 at power 1 and 180 at power 10, so its distance grows in proportion to the
    // power. Every row builds a new fixture, so no end point carries over.
    for (const Row& row :
         {Row{1, ETapTiming::PERFECT, 18.0f}, Row{1, ETapTiming::BAD, 11.0f}, Row{1, ETapTiming::OKAY, 12.5f},
          Row{10, ETapTiming::WELLDONE, 150.0f}, Row{10, ETapTiming::PERFECT, 180.0f}}) {
        KickFixture f;
        auto& game = f.Build();
        game.PlayerData.Statistics.PowerLevel = row.power;
        const glm::vec3 before = f.endPointObject->GetTransform().Position();
        game.SetParabolaEndPoint(row.timing);
        // Measuring from the current position would double the distance here, for example 36
        // instead of 18 for the first row.
        game.SetParabolaEndPoint(row.timing); // a second kick: still from the start z
        const glm::vec3 after = f.endPointObject->GetTransform().Position();
        EXPECT_FLOAT_EQ(after.z, game.ParabolaStartEndPointZ() + row.beyond) << row.power;
        EXPECT_FLOAT_EQ(after.x, before.x);
        EXPECT_FLOAT_EQ(after.y, before.y);
    }
}

TEST(TimedTapController, TimingOutOfRangeOnlyResetsTheSpeed)
{
    KickFixture f;
    auto& game = f.Build();
    Engine::LogCapture log;
    // An unlikely value, so that the later comparison shows the speed was really written even
    // though the timing is rejected.
    f.flight->Speed = 77.0f;
    const float z = f.endPointObject->GetTransform().Position().z;
    game.SetParabolaEndPoint(static_cast<ETapTiming>(7));
    EXPECT_FLOAT_EQ(f.flight->Speed, game.StartBallSpeed());
    EXPECT_FLOAT_EQ(f.endPointObject->GetTransform().Position().z, z);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "timing 7 is out of range"));
}

TEST(TimedTapController, SecondTapDuringTheKickChangesNothing)
{
    KickFixture f;
    auto& game = f.Build();
    f.Tick();
    f.tap->PerformTap();
    ASSERT_TRUE(f.tap->BallIsKicked);
    const ETapColor first = f.tap->CurrentTappedColor();
    const float endZ = f.endPointObject->GetTransform().Position().z;
    const std::size_t popupsAfterFirst = f.popupHolder->Object().ChildCount();

    f.Run(0.7);
    game.PlayerData.Statistics.PowerLevel = 50; // would move the end point a long way
    // The runs add up, so the extra taps come about 0.7, 1.7 and 2.35 seconds after the first, at
    // different stages of the kick.
    for (double t : {0.0, 1.0, 0.65}) {
        f.Run(t);
        f.tap->PerformTap();
        EXPECT_FLOAT_EQ(f.endPointObject->GetTransform().Position().z, endZ);
        EXPECT_EQ(f.tap->CurrentTappedColor(), first);
        EXPECT_EQ(f.popupHolder->Object().ChildCount(), popupsAfterFirst);
    }
    f.Run(0.2);
    // Counted only after a further run, so a kick or shot that an extra tap had merely scheduled
    // would have time to show up.
    EXPECT_EQ(f.animator->TriggerCount("Kick"), 1);
    EXPECT_EQ(game.PlayerData.Settings.Shots, 1);
}

TEST(TimedTapController, MissingModelOrWordsIgnoresTheTap)
{
    // A model that is absent and one that has no words must end the same way: an error is logged,
    // no kick begins and the arrow keeps moving.
    for (bool emptyWords : {false, true}) {
        KickFixture f;
        f.models = KickFixture::DefaultModels();
        if (emptyWords)
            f.models[0].Words.clear(); // RED
        else
            f.models.erase(f.models.begin());
        auto& game = f.Build();
        f.Tick(3);
        Engine::LogCapture log;
        const float endZ = f.endPointObject->GetTransform().Position().z;
        f.tap->PerformTap(); // the arrow has not entered a zone: RED
        EXPECT_FALSE(f.tap->BallIsKicked);
        EXPECT_TRUE(f.arrow->IsMoving());
        EXPECT_FLOAT_EQ(f.endPointObject->GetTransform().Position().z, endZ);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no tap model with words for RED"));
        f.Tick(3);
        // The main menu is still open some frames later, so the ignored tap has not started a
        // round.
        EXPECT_TRUE(Ref(game.MainMenuUIController.Get()).IsOpen());
    }
}

TEST(TimedTapController, ResetMakesItReadyAndTheArrowSweepsAtTheClocksPhase)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.tap->PerformTap();
    EXPECT_FALSE(f.arrow->IsMoving());
    f.Run(3.0);
    f.tap->Reset();
    EXPECT_FALSE(f.tap->BallIsKicked);
    f.Tick();
    EXPECT_NEAR(f.arrow->GetTransform().Position().x, ArrowController::SweepX(f.Time()), 1e-5f);
    // The second tap shows that Reset clears the block on further taps as well as the flag.
    f.tap->PerformTap();
    EXPECT_TRUE(f.tap->BallIsKicked);
}

TEST(CharacterAnimator, TriggerPlaysOnceAndTheBooleanHoldsItsPose)
{
    using Code::Game::Character::AnimationClip;
    using Code::Game::Character::BoneKey;
    using Code::Game::Character::CharacterAnimator;
    Engine::Scene scene;
    CharacterAnimator* animator = nullptr;
    Engine::SceneObject* legs[2] = {};
    scene.Load([&](Engine::Scene& s) {
        Engine::SceneObject& model = s.CreateObject("Model");
        for (int i = 0; i < 2; ++i) { // a body and a kit, each with its own copy of the bone
            Engine::SceneObject& variant = s.CreateObject(i == 0 ? "Body" : "Kit", &model);
            legs[i] = &s.CreateObject("Leg", &variant);
        }
        animator = &model.AddComponent<CharacterAnimator>();
        // Without a fade each pose comes from one clip alone, so the angles below are not mixed
        // with the previous clip's.
        animator->CrossFade = 0.0f;
        animator->AddClip({"Idle", 1.0f, true, "", {{"Leg", {{0.0f, {0, 0, 0}}}, {}}}});
        // The leg turns from -40 to 80 degrees in half a second, which is 240 degrees a second.
        animator->AddClip({"Kick", 0.5f, false, "", {{"Leg", {{0.0f, {-40, 0, 0}}, {0.5f, {80, 0, 0}}}, {}}}});
        animator->AddClip({"FaceZoom", 1.0f, true, "", {{"Leg", {{0.0f, {0, 0, 10}}}, {}}}});
        animator->AddTrigger("Kick", "Kick");
        animator->AddBool("FaceZoom", "FaceZoom");
    });
    scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Kick");
    EXPECT_EQ(animator->CurrentState(), "Idle"); // switched at the next frame tick
    scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "Kick");
    // These 13 ticks add 0.26 seconds of the kick, which takes the leg to at least -40 + 62.4 =
    // 22.4 degrees, just over the bound of 20 below.
    for (int i = 0; i < 13; ++i) scene.Tick(0.02f);
    const float x0 = glm::degrees(glm::eulerAngles(legs[0]->GetTransform().LocalRotation()).x);
    const float x1 = glm::degrees(glm::eulerAngles(legs[1]->GetTransform().LocalRotation()).x);
    EXPECT_NEAR(x0, x1, 1e-3f); // both copies move together
    EXPECT_GT(x0, 20.0f);
    // Another 0.4 seconds carries the kick past its length of 0.5. The trigger has been used up by
    // then, so the state falls back to Idle and the kick does not repeat.
    for (int i = 0; i < 20; ++i) scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->TriggerCount("Kick"), 1);

    animator->SetBool("FaceZoom", true);
    scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "FaceZoom");
    // Two seconds is twice the clip's length, so the state is held by the boolean and does not end
    // with the clip as the kick did.
    for (int i = 0; i < 100; ++i) scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "FaceZoom");
    animator->SetBool("FaceZoom", false);
    scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

} // namespace
