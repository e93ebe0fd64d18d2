// Ghosts in the whole game scene: the best kick's path is recorded, kept in the preferences and
// replayed by the ghost ball in the next game on the same clock as the player's kick; a ghost of
// another field is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/physics/RigidBody.h"
#include "game/ghost/GhostBall.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/KickRecorder.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::Ghost;
using Code::Game::TimedTap::ETapColor;
using KickScenario::KickRun;
using KickScenario::Ref;

struct GhostRun : KickRun {
    GhostRun()
        : keeper(Ref(scene.FindObjectOfType<GhostKeeper>(true))),
          recorder(Ref(scene.FindObjectOfType<KickRecorder>(true))), ghost(Ref(scene.FindObjectOfType<GhostBall>(true)))
    {}
    Engine::PreferencesStore& Store() { return services->Preferences(); }
    GhostKeeper& keeper;
    KickRecorder& recorder;
    GhostBall& ghost;
};

TEST(GhostScenario, TheBestKickIsKeptAndReplayedInTheNextGameWithinOneFixedStepOfItsPath)
{
    std::string kept;
    GhostPath recorded;
    {
        GhostRun first;
        first.Tick(30);
        EXPECT_FALSE(first.keeper.Best());
        ASSERT_TRUE(first.PlayRun(ETapColor::ORANGEYELLOW));
        EXPECT_FALSE(first.ghost.Shown()) << "nothing to race on the first kick";
        ASSERT_TRUE(first.recorder.HasResult());
        recorded = first.recorder.Path();
        ASSERT_GT(recorded.samples.size(), 50u);
        EXPECT_FLOAT_EQ(recorded.distance, first.BallPosition().z);
        kept = first.Store().GetString(GhostKeeper::kBestKey);
        EXPECT_LT(kept.size(), 8u * 1024u) << "a few KB";
    }
    ASSERT_FALSE(kept.empty());

    GhostRun next;
    next.Store().SetString(GhostKeeper::kBestKey, kept);
    next.Tick(30);
    ASSERT_TRUE(next.keeper.Best());
    next.TapOn(ETapColor::ORANGEYELLOW);
    int shownFrames = 0;
    double worst = 0.0;
    glm::vec3 ballBefore = next.BallPosition();
    while (!Ref(next.controller->GameOverUIController.Get()).IsOpen() && next.Time() < 300.0) {
        next.Tick();
        const glm::vec3 ballNow = next.BallPosition();
        // The ball's travel in one fixed step (on the arc it is carried frame by frame).
        const float step = glm::length(ballNow - ballBefore) / KickRun::kDt * Engine::GameTime::kFixedDelta;
        ballBefore = ballNow;
        if (!next.ghost.Shown()) continue;
        ++shownFrames;
        // The ghost's clock is the kick's: it stands on the recorded path within one fixed step
        // of where the recording was at this moment of the kick.
        const double t = next.scene.Time().FixedTime() + Engine::GameTime::kFixedDelta - next.recorder.KickFixedTime();
        EXPECT_NEAR(next.ghost.PathSeconds(), t, 1e-9);
        const glm::vec3 at = next.ghost.Position();
        double nearest = 1e9;
        for (double dt = -0.02; dt <= 0.0201; dt += 0.005)
            nearest = std::min(nearest, static_cast<double>(glm::length(recorded.At(t + dt) - at)));
        worst = std::max(worst, nearest);
        // The same tap on the same field flies the same way: the ghost rides with the ball.
        if (next.ball->HadFirstBounce()) continue;
        EXPECT_LE(glm::length(at - ballNow), step + 0.05f) << "at " << t << " s";
    }
    EXPECT_GT(shownFrames, 100);
    EXPECT_LT(worst, 0.02) << "the stored path is the recorded one, to a hundredth of a unit";
    EXPECT_FALSE(next.ghost.Shown()) << "hidden once the run is over";
}

TEST(GhostScenario, AGhostOfAnotherFieldIsDroppedWithALogLine)
{
    GhostPath other;
    other.field = 12345;
    other.distance = 900.0f;
    other.samples = {{0.0f, 1.0f, 0.0f}, {0.0f, 5.0f, 10.0f}};
    GhostRun run;
    run.Store().SetString(GhostKeeper::kBestKey, other.Encode());
    Engine::LogCapture log;
    run.Tick(30);
    EXPECT_FALSE(run.keeper.Best());
    EXPECT_FALSE(run.Store().HasKey(GhostKeeper::kBestKey));
    EXPECT_TRUE(log.Contains("Ghost: the best kick's ghost is dropped: it was kicked on another field"));
    ASSERT_TRUE(run.PlayRun(ETapColor::ORANGEYELLOW));
    EXPECT_TRUE(run.keeper.Best()) << "the kick made on this field takes its place";
}

} // namespace
