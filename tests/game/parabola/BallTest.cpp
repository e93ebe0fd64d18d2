/*
 * Plays kicks through simulated frames and checks what the ball pays, records and shows when it
 * lands, scores, stops or is reset. Scene additions are set before Build, and levels and best
 * values before FollowParabola, which reads them as the kick starts. Many tests then cut the
 * scripted flight short with StopFollowParabola and use RestAt or Roll to place the ball as a free
 * body. Results are read from the shared game state, the ball and the fixture's recording
 * services.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "game/core/Goal.h"
#include "tests/support/KickFixture.h"

namespace {

using Code::Game::Parabola::Ball;
using KickTests::KickFixture;
using KickTests::Ref;

// The distance in hundreds is rounded to a whole number, then multiplied by 500. 250 gives 2.5,
// which goes to the even 2 and pays 1000, while 350 gives 3.5, which goes to 4 and pays 2000. A
// ball that ends behind the start gets a negative reward: -120 pays -500.
TEST(Ball, RewardIsFiveHundredPerHundredUnitsTiesToEven)
{
    struct Row {
        float z;
        int reward;
    };
    for (const Row& row :
         {Row{612.0f, 3000}, Row{250.0f, 1000}, Row{249.99f, 1000}, Row{350.0f, 2000}, Row{149.0f, 500},
          Row{150.0f, 1000}, Row{49.0f, 0}, Row{50.0f, 0}, Row{51.0f, 500}, Row{-120.0f, -500}, Row{1782.4f, 9000}})
        EXPECT_EQ(Ball::RewardForDistance(row.z), row.reward) << row.z;
}

// Rounding comes before grouping, so 999.6 becomes 1000 and gains a separator. The minus sign is
// not counted as a digit, which the row for -1500 shows.
TEST(Ball, DistanceTextHasGroupSeparators)
{
    struct Row {
        float z;
        const char* text;
    };
    for (const Row& row :
         {Row{612.0f, "612"}, Row{611.5f, "612"}, Row{999.4f, "999"}, Row{999.6f, "1,000"}, Row{12345.0f, "12,345"},
          Row{1234567.0f, "1,234,567"}, Row{0.2f, "0"}, Row{-1500.0f, "-1,500"}})
        EXPECT_EQ(Ball::FormatDistance(row.z), row.text) << row.z;
}

// The ball is put at z with a small forward speed as a free body: the next frame's stop test ends
// the run there.
void RestAt(KickFixture& f, float z, float x = 0.0f)
{
    f.ground->SetActive(false); // no first ground contact: nothing pushes it on
    // With the ground gone, gravity would pull the ball down before the stop test. This stays off
    // until a reset turns it on again.
    f.Body().SetUseGravity(false);
    // RestAt can run without a real kick, and this flag is what marks the ball as in play for the
    // stop test.
    f.ball->hasBeenKicked = true;
    f.ball->GetTransform().SetPosition({x, KickFixture::kBallRadius, z});
    f.Tick();
    // The ball is moved and ticked while kinematic, then freed, and the velocity comes last so
    // that the closing tick sees a slow forward ball.
    f.Body().SetKinematic(false);
    f.Tick();
    f.Body().SetVelocity({0.0f, 0.0f, 0.5f});
    f.Tick();
}

TEST(Ball, RestingAt612PaysThreeThousandWithMarkersAndOpensGameOverAtOnce)
{
    KickFixture f;
    auto& game = f.Build();
    f.Tick(3);
    // Both best values are low so that 612 counts as a record. They must be in place before the
    // kick, which takes its own copy to compare with.
    game.PlayerData.Statistics.TopDistance = 100;
    game.PlayerData.Statistics.TopHeight = 2;
    f.ball->FollowParabola(); // takes the best values of the kick
    f.flight->StopFollowParabola();
    RestAt(f, 612.0f, 1.0f);
    EXPECT_FALSE(f.ball->hasBeenKicked);
    EXPECT_TRUE(f.ball->grounded);
    EXPECT_EQ(f.ball->lastCurrencyReward, 3000);
    EXPECT_EQ(f.distanceText->Text(), "612");
    EXPECT_EQ(f.rewardText->Text(), "+3000");
    EXPECT_TRUE(f.distanceMarker->ActiveSelf());
    EXPECT_TRUE(f.rewardMarker->ActiveSelf());
    EXPECT_EQ(game.PlayerData.Statistics.TopDistance, 612);
    ASSERT_EQ(f.leaderboard->Submissions().size(), 1u);
    EXPECT_EQ(f.leaderboard->Submissions()[0].leaderboardId, "highscore_distance");
    EXPECT_EQ(f.leaderboard->Submissions()[0].score, 612);
    EXPECT_FALSE(f.steering->TakeInput);

    // The markers drop from 6 to 1 over a second beside the ball.
    const glm::vec3 d = f.distanceMarker->GetTransform().Position();
    // The ball rests at x = 1, and the markers stand 0.8 to either side of it, at 1.8 and 0.2.
    EXPECT_NEAR(d.x, 1.8f, 0.01f);
    EXPECT_NEAR(d.z, 612.0f, 0.1f);
    EXPECT_NEAR(f.rewardMarker->GetTransform().Position().x, 0.2f, 0.01f);
    // The drop covers 5 units in a second and has barely begun here. The run of 1.05 s below takes
    // it past its end.
    EXPECT_GT(d.y, 4.0f);
    f.Run(1.05);
    EXPECT_NEAR(f.distanceMarker->GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(f.rewardMarker->GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_TRUE(Ref(game.GameOverUIController.Get()).IsOpen());
}

TEST(Ball, ARunThatDoesNotBeatTheBestSubmitsNothing)
{
    KickFixture f;
    auto& game = f.Build();
    f.Tick(3);
    // The best value now lies above the coming 612. The reward is still set in full, since it
    // depends on the distance alone; only the record and the submission are skipped.
    game.PlayerData.Statistics.TopDistance = 800;
    f.ball->FollowParabola();
    f.flight->StopFollowParabola();
    RestAt(f, 612.0f);
    EXPECT_EQ(f.ball->lastCurrencyReward, 3000);
    EXPECT_EQ(game.PlayerData.Statistics.TopDistance, 800);
    EXPECT_TRUE(f.leaderboard->Submissions().empty());
}

TEST(Ball, KickSetsTheFlightSpeedFromThePowerLevelAndCountsTheShot)
{
    KickFixture f;
    f.flightSpeed = 20.0f;
    auto& game = f.Build();
    f.Tick();
    // Power level 4 adds 2 to the base speed of 20, which also beats the top speed of 10.
    game.PlayerData.Statistics.PowerLevel = 4;
    game.PlayerData.Statistics.TopSpeed = 10;
    const int shots = game.PlayerData.Settings.Shots;
    f.ball->FollowParabola();
    EXPECT_FLOAT_EQ(f.flight->Speed, 22.0f);
    EXPECT_EQ(game.PlayerData.Statistics.TopSpeed, 22);
    EXPECT_EQ(game.PlayerData.Settings.Shots, shots + 1);
    EXPECT_TRUE(f.Body().IsKinematic());
    // The two runs stand on either side of the 3 s handover: 2.95 s in total, then 3.05 s.
    f.Run(2.95);
    EXPECT_TRUE(f.Body().IsKinematic());
    f.Run(0.1);
    EXPECT_FALSE(f.Body().IsKinematic()); // handed to physics 3 s after the kick
}

TEST(Ball, FirstGroundContactHandsTheSteeringToTheBallAndPushesIt)
{
    KickFixture f;
    auto& game = f.Build();
    f.Tick();
    game.PlayerData.Statistics.BounceLevel = 99;
    // Steering starts on the path's root, and the root is moved to x = 3, so the first ground
    // contact has something visible to undo: the root returns to the origin and the target becomes
    // the ball.
    f.steering->Target = f.parabolaRoot;
    f.parabolaRoot->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    f.ball->FollowParabola();
    f.flight->StopFollowParabola();
    // The scripted flight is off, so the ball has to fall onto the ground from height 1 once its
    // body is freed.
    f.ball->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    f.Tick();
    f.Body().SetKinematic(false);
    // Taken before the fall, so the check counts just the pulse of this contact.
    const int pulses = f.haptics->PulseCount();
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->HadFirstBounce(); }, 3.0));
    EXPECT_EQ(f.parabolaRoot->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(f.steering->Target.Get(), &f.ball->Object());
    EXPECT_FALSE(f.flight->Animation);
    EXPECT_EQ(f.haptics->PulseCount(), pulses + 1);
    EXPECT_TRUE(f.groundPuff->IsPlaying() || f.groundPuff->ParticleCount() > 0);
    f.Tick();
    // F = 1000 + 6 x 99 = 1594 over one 0.02 s step on a body of mass 1: about 31.9 units/s.
    EXPECT_NEAR(f.Body().Velocity().z, 31.88f, 1.5f);
    // The start velocity is recorded a little after the contact. A value above 25 shows that it
    // was read after the push, as the ball had no forward speed of its own before.
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->StartZVelocitySet; }, 0.2));
    EXPECT_GT(f.ball->StartZVelocity, 25.0f);
}

TEST(Ball, ADuneBeforeTheFirstGroundContactPushesWithoutEndingThePath)
{
    KickFixture f;
    f.extraBuild = [&](Engine::Scene& s) {
        Engine::SceneObject& dune = s.CreateObject("Dune");
        dune.SetLayer("BounceDune");
        // A thin, slippery slab across the rising path: the push runs along it.
        dune.GetTransform().SetPosition({0.0f, 4.5f, 4.0f});
        dune.AddComponent<Engine::BoxCollider>(glm::vec3(4.0f, 0.2f, 4.0f)).SetFriction(0.0f);
    };
    auto& game = f.Build();
    // Without the ground, no ground bounce can supply the forward speed measured below; it has to
    // come from the dune.
    f.ground->SetActive(false);
    f.Tick();
    game.PlayerData.Statistics.BounceLevel = 1;
    f.ball->FollowParabola();
    f.Body().SetKinematic(false); // a free body carried by the path
    ASSERT_TRUE(f.RunUntil([&] { return f.Body().Velocity().z > 1.0f; }, 2.0));
    // F / 3 = 335.3 over one 0.02 s step: up to 6.7 units/s forward (less what the slab's
    // friction takes), far from the full 20 of a ground bounce.
    EXPECT_GT(f.Body().Velocity().z, 4.5f);
    EXPECT_LT(f.Body().Velocity().z, 6.8f);
    // A dune must leave the kick's state alone: the path still runs, the first bounce is still to
    // come and the steering has not been handed over.
    EXPECT_TRUE(f.flight->Animation);
    EXPECT_FALSE(f.ball->HadFirstBounce());
    EXPECT_EQ(f.steering->Target.Get(), nullptr);
}

// Filled while the scene is being built, so its pointers are null until Build has run.
struct GoalOnTheField {
    Code::Game::Goal* goal = nullptr;
    Engine::ParticleSystem* particles = nullptr;
};

GoalOnTheField AddGoal(Engine::Scene& scene, glm::vec3 at, const char* name)
{
    GoalOnTheField out;
    Engine::SceneObject& object = scene.CreateObject(name);
    object.SetLayer("Goal");
    object.GetTransform().SetPosition(at);
    // As a trigger, the goal reports the ball without blocking it, so a stop at the goal comes
    // from the ball's own code and not from a collision.
    object.AddComponent<Engine::BoxCollider>(glm::vec3(6.0f, 2.0f, 0.5f)).SetIsTrigger(true);
    out.goal = &object.AddComponent<Code::Game::Goal>();
    Engine::ParticleSettings sparkle;
    out.particles = &scene.CreateObject("Sparkles", &object).AddComponent<Engine::ParticleSystem>(sparkle);
    out.goal->particles = out.particles;
    return out;
}

// Rolls the ball forward from z0 along the ground.
void Roll(KickFixture& f, float z0, float speed)
{
    // Starting a kick marks the ball as in play and takes the best values; stopping the flight at
    // once keeps the path from moving it. Unlike RestAt, the ground and gravity stay on, and the
    // speed is set after the body is freed.
    f.ball->FollowParabola();
    f.flight->StopFollowParabola();
    f.ball->GetTransform().SetPosition({0.0f, KickFixture::kBallRadius, z0});
    f.Tick();
    f.Body().SetKinematic(false);
    f.Tick();
    f.Body().SetVelocity({0.0f, 0.0f, speed});
}

TEST(Ball, ASpecialGoalDoublesTheRewardSwitchesScreensAfterThreeSecondsAndPaysGems)
{
    KickFixture f;
    GoalOnTheField g;
    f.extraBuild = [&](Engine::Scene& s) { g = AddGoal(s, {0.0f, 1.0f, 300.0f}, "Goal"); };
    auto& game = f.Build();
    f.Tick(3);
    // Set after the first frames and before the ball arrives, because the goal's state at the
    // moment of the hit decides whether gems are paid.
    g.goal->SetHasSpecialCurrency(true);
    const int accuracy = game.PlayerData.Statistics.Accuracy;
    Roll(f, 290.0f, 20.0f);
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->HitGoal(); }, 3.0));
    EXPECT_TRUE(f.ball->ReceiveSpecialCurrency());
    EXPECT_FALSE(g.particles->IsPlaying());
    EXPECT_EQ(g.particles->ParticleCount(), 0);
    EXPECT_EQ(f.ball->lastCurrencyReward, 3000); // 2 x 1500 at z = 300
    EXPECT_EQ(f.rewardText->Text(), "+3000");
    EXPECT_EQ(game.PlayerData.Statistics.Accuracy, accuracy + 1);
    EXPECT_EQ(f.Body().Velocity(), glm::vec3(0.0f));

    bool sawGoalPopup = false;
    for (std::size_t i = 0; i < f.popupHolder->Object().ChildCount(); ++i) {
        // The holder may have children without this component, so the pointer is tested before its
        // text is read.
        auto* popup = f.popupHolder->Object().Child(i).GetComponent<Code::Game::UI::timedTapPopup>();
        sawGoalPopup = sawGoalPopup || (popup && Ref(popup->Text()).Text() == "GOAL!!!");
    }
    EXPECT_TRUE(sawGoalPopup);

    auto& gameOver = Ref(game.GameOverUIController.Get());
    // The wait is checked from both sides: closed after 2.9 s, open after 3.2 s.
    f.Run(2.9);
    EXPECT_FALSE(gameOver.IsOpen());
    f.Run(0.3);
    EXPECT_TRUE(gameOver.IsOpen());

    const int soft = game.PlayerData.Inventory.SoftCurrency;
    const int hard = game.PlayerData.Inventory.HardCurrency;
    // Both flags are cleared first, so a flash seen afterwards was asked for by the payment below.
    game.FlashSoftCurrency = game.FlashHardCurrency = false;
    f.ball->AddFinalCurrecny();
    EXPECT_EQ(game.PlayerData.Inventory.SoftCurrency, soft + 3000);
    EXPECT_EQ(game.PlayerData.Inventory.HardCurrency, hard + 2);
    EXPECT_TRUE(game.FlashSoftCurrency);
    EXPECT_TRUE(game.FlashHardCurrency);
    EXPECT_EQ(game.FlashColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // Paying clears the pending reward, which leaves nothing to be paid a second time.
    EXPECT_EQ(f.ball->lastCurrencyReward, 0);
}

TEST(Ball, TwoGoalsInOneRunRepeatTheStop)
{
    KickFixture f;
    GoalOnTheField first;
    GoalOnTheField second;
    f.extraBuild = [&](Engine::Scene& s) {
        first = AddGoal(s, {0.0f, 1.0f, 300.0f}, "First");
        second = AddGoal(s, {0.0f, 1.0f, 420.0f}, "Second");
    };
    auto& game = f.Build();
    f.Tick(3);
    const int accuracy = game.PlayerData.Statistics.Accuracy;
    Roll(f, 295.0f, 20.0f);
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->HitGoal(); }, 3.0));
    EXPECT_FALSE(f.ball->ReceiveSpecialCurrency());
    f.Tick();
    // The first goal stopped the ball dead, so it needs a new speed to cover the 120 units to the
    // second.
    f.Body().SetVelocity({0.0f, 0.0f, 80.0f}); // a later contact sends it on
    // Accuracy rises with each goal hit, so a rise of two marks the second one; having hit a goal
    // is already true by now.
    ASSERT_TRUE(f.RunUntil([&] { return game.PlayerData.Statistics.Accuracy == accuracy + 2; }, 6.0));
    EXPECT_NEAR(f.ball->GetTransform().Position().z, 420.0f, 1.5f);
    // The second goal sets the reward anew from its own distance: it neither adds to the first
    // goal's 3000 nor doubles that again.
    EXPECT_EQ(f.ball->lastCurrencyReward, 4000); // 2 x 2000 at z = 420, doubled once
}

TEST(Ball, AfterAGoalTheStopTestWaitsForZVelocityAndThenRecordsTheHeight)
{
    KickFixture f;
    GoalOnTheField g;
    f.extraBuild = [&](Engine::Scene& s) { g = AddGoal(s, {0.0f, 1.0f, 300.0f}, "Goal"); };
    auto& game = f.Build();
    f.Tick(3);
    game.PlayerData.Statistics.TopHeight = 0;
    Roll(f, 290.0f, 20.0f);
    f.ball->GetTransform().SetPosition({0.0f, 8.0f, 290.0f}); // a high roll: the best height of the run
    f.Tick();
    // At 20 units/s the goal is half a second away. In that time the downward 12 takes the ball
    // from about 8 to about 2, and gravity lowers it further into the trigger, which spans heights
    // 0 to 2.
    f.Body().SetVelocity({0.0f, -12.0f, 20.0f});
    ASSERT_TRUE(f.RunUntil([&] { return f.ball->HitGoal(); }, 3.0));
    const int rewardAtGoal = f.ball->lastCurrencyReward;
    EXPECT_EQ(game.PlayerData.Statistics.TopHeight, 0); // not yet
    // Velocity zero now; once the ball has some z velocity again and is slow, it leaves play.
    f.Body().SetVelocity({0.0f, 0.0f, 0.4f});
    f.Tick(2);
    EXPECT_FALSE(f.ball->hasBeenKicked);
    // The best height was about 8; the bound of 7 leaves room for the fall during the frames in
    // which it is sampled.
    EXPECT_GE(game.PlayerData.Statistics.TopHeight, 7);
    EXPECT_EQ(f.ball->lastCurrencyReward, rewardAtGoal); // no second stop
}

TEST(Ball, ResetPutsItBackAndHidesTheMarkers)
{
    KickFixture f;
    auto& game = f.Build();
    f.Tick(3);
    const glm::vec3 start = f.ball->StartPosition();
    f.ball->FollowParabola();
    f.flight->StopFollowParabola();
    RestAt(f, 612.0f);
    f.Run(0.4); // markers half way down
    game.Reset();
    EXPECT_EQ(f.ball->GetTransform().Position(), start);
    EXPECT_TRUE(f.Body().IsKinematic());
    // RestAt switched gravity off, so this shows that the reset restores it and does not merely
    // leave it alone.
    EXPECT_TRUE(f.Body().UseGravity());
    EXPECT_FALSE(f.distanceMarker->ActiveSelf());
    EXPECT_EQ(f.distanceMarker->GetTransform().Position(), glm::vec3(0.0f, 6.0f, 0.0f));
    // The interrupted drop had about 0.6 s left. If it were still running, it would bring the
    // hidden marker down to 1 within this second.
    f.Run(1.0);
    EXPECT_EQ(f.distanceMarker->GetTransform().Position(), glm::vec3(0.0f, 6.0f, 0.0f)); // the old drop is over
    EXPECT_EQ(f.ball->lastCurrencyReward, 3000);                                         // kept until paid
    EXPECT_FALSE(f.ball->grounded);
    EXPECT_FALSE(f.ball->hasBeenKicked);
}

} // namespace
