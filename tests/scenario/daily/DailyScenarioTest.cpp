// The kick of the day in the whole game scene: the day's loadout and field for one run, the coins
// paid as usual, the player's own loadout and field back afterwards, and no fourth attempt.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/LeaderboardAdapter.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/daily/DailyAttempts.h"
#include "game/daily/DailyKick.h"
#include "tests/support/KickRun.h"

namespace {

using Code::Game::Daily::DailyAttempts;
using Code::Game::Daily::DailyDate;
using Code::Game::Daily::DailyKick;
using KickScenario::KickRun;
using KickScenario::Ref;

// Plays the kick of the day in the whole scene and compares it with the normal game. FieldOf turns
// the world into a map of Spots, so the field before, during and after the day's run can be
// compared piece by piece. DailyRun pins the date and waits for the main menu; from there a test
// starts an attempt, runs to the game-over screen and uses Retry to return to the menu, where the
// player's own loadout and field must be back.
struct Spot {
    float x = 0.0f;
    float z = 0.0f;
    bool special = false;
    // Compares the floats exactly, so two equal fields have the very same coordinates, not merely
    // close ones.
    bool operator==(const Spot&) const = default;
};

// Every goal and dune of the world, by its segment and name, with where it stands.
std::map<std::string, Spot> FieldOf(KickRun& run)
{
    // Keys look like "0/Dune 1": the segment's place, a slash, then the piece. Dunes share one
    // name, so they are numbered in child order within their segment, while goals keep the name
    // they have.
    std::map<std::string, Spot> field;
    Engine::SceneObject& world = Ref(run.controller->WorldHolder.Get());
    int segment = 0;
    world.ForEachChild([&](Engine::SceneObject& s) {
        const std::string prefix = std::to_string(segment++) + "/";
        int dune = 0;
        s.ForEachChild([&](Engine::SceneObject& child) {
            // Local positions, so a piece's entry does not depend on where its segment stands in
            // the world.
            const glm::vec3 at = child.GetTransform().LocalPosition();
            if (child.Name() == "Dune") field[prefix + "Dune " + std::to_string(dune++)] = {at.x, at.z, false};
            if (child.Name() == "Goals")
                child.ForEachChild([&](Engine::SceneObject& goal) {
                    const glm::vec3 g = goal.GetTransform().LocalPosition();
                    const auto* component = goal.GetComponent<Code::Game::Goal>();
                    field[prefix + goal.Name()] = {g.x, g.z, component && component->HasSpecialCurrecny()};
                });
        });
    });
    return field;
}

struct DailyRun : KickRun {
    // The KickRun base is built before this member, so the scene already exists when DailyKick is
    // looked up in it.
    DailyRun() : daily(Ref(scene.FindObjectOfType<DailyKick>(true)))
    {
        // With the date pinned, the day's field, loadout and leaderboard name do not depend on the
        // machine's clock.
        daily.fixedDate = DailyDate::Parse("2026-12-24");
        RunUntil([&] { return Ref(controller->MainMenuUIController.Get()).IsOpen(); }, 5.0);
    }
    bool GameOver() { return Ref(controller->GameOverUIController.Get()).IsOpen(); }
    // Presses retry on the game-over screen and gives the game up to ten seconds to open the main
    // menu, so call it only after GameOver holds.
    void Retry()
    {
        Ref(Ref(controller->GameOverUIController.Get()).retry.Get()).OnClick().Invoke();
        RunUntil([&] { return Ref(controller->MainMenuUIController.Get()).IsOpen(); }, 10.0);
    }
    DailyKick& daily;
};

TEST(DailyScenario, ADailyRunKicksWithTheDaysLoadoutOnTheDaysFieldPaysAndGivesThePlayerBackTheirOwn)
{
    DailyRun run;
    auto& stats = run.controller->PlayerData.Statistics;
    // Copied as values, because stats is a reference and would follow any change the run makes.
    const int ownPower = stats.PowerLevel;
    const int ownBounce = stats.BounceLevel;
    const std::map<std::string, Spot> normal = FieldOf(run);
    ASSERT_GE(normal.size(), 5u);
    const auto& day = run.daily.Field();
    // If the day's power happened to equal the player's own, the checks on the kick's power below
    // would prove nothing.
    ASSERT_NE(day.loadout.power, ownPower);

    ASSERT_TRUE(run.daily.StartAttempt());
    EXPECT_TRUE(run.tap->BallIsKicked || run.ball->hasBeenKicked ||
                !Ref(run.controller->MainMenuUIController.Get()).IsOpen());
    EXPECT_EQ(run.controller->KickPowerLevel(), day.loadout.power);
    EXPECT_EQ(run.controller->KickBounceLevel(), day.loadout.bounce);
    EXPECT_EQ(stats.PowerLevel, ownPower); // the profile keeps the player's own
    for (const auto& [name, spot] : FieldOf(run)) {
        // For "1/Goal 2" the piece is "Goal 2" and the index 2. The segment number is dropped, so
        // each segment has to show the same goals and dunes of the day.
        const std::string piece = name.substr(name.find('/') + 1);
        const int index = std::stoi(piece.substr(piece.find(' ') + 1));
        if (piece.rfind("Goal", 0) == 0)
            EXPECT_EQ(spot, (Spot{day.goals[index].x, day.goals[index].z, day.goals[index].special})) << name;
        else
            EXPECT_EQ(spot, (Spot{day.dunes[index].x, day.dunes[index].z, false})) << name;
    }

    ASSERT_TRUE(run.RunUntil([&] { return run.GameOver(); }, 240.0));
    const float distance = run.BallPosition().z;
    const int reward = run.ball->lastCurrencyReward;
    // Read at game over, before the reward is in the inventory: the balance after Retry must be
    // this plus the reward.
    const int soft = run.controller->PlayerData.Inventory.SoftCurrency;
    EXPECT_GT(reward, 0);
    // A daily kick sets none of the player's own records.
    EXPECT_EQ(stats.TopDistance, 0);
    EXPECT_EQ(stats.TopHeight, 0);
    EXPECT_EQ(stats.TopSpeed, 0);
    // So its card celebrates no new best and shows the player's own best, unchanged.
    auto& card = Ref(run.controller->GameOverUIController.Get());
    EXPECT_FALSE(Ref(card.newBestBanner.Get()).ActiveSelf());
    EXPECT_EQ(Ref(card.bestText.Get()).Text(), "0");

    run.Retry();
    EXPECT_EQ(run.controller->PlayerData.Inventory.SoftCurrency, soft + reward);
    EXPECT_FALSE(run.controller->KickLoadout);
    EXPECT_EQ(run.controller->KickPowerLevel(), ownPower);
    EXPECT_EQ(run.controller->KickBounceLevel(), ownBounce);
    EXPECT_FALSE(run.daily.IsActive());
    // One of the day's three attempts is used.
    EXPECT_EQ(run.daily.AttemptsLeft(), 2);
    const std::map<std::string, Spot> after = FieldOf(run);
    for (const auto& [name, spot] : normal) {
        // The world may hold other segments by now, so only pieces found in both maps are
        // compared.
        if (!after.contains(name)) continue;
        // The special flag is blanked on both sides, since special goals are drawn anew for a
        // kick; only the positions must match.
        EXPECT_EQ((Spot{after.at(name).x, after.at(name).z, false}), (Spot{spot.x, spot.z, false})) << name;
    }

    bool submitted = false;
    for (const auto& s : run.services->Leaderboard().Submissions()) {
        EXPECT_NE(s.leaderboardId, "highscore_distance");
        // The board is named after the date, with underscores. The score is the distance with its
        // fraction cut off, so 1234.9 is sent as 1234.
        if (s.leaderboardId == "daily_2026_12_24") submitted = s.score == static_cast<std::int64_t>(distance);
    }
    EXPECT_TRUE(submitted);
}

TEST(DailyScenario, AFourthAttemptIsRefusedWithALineOnScreenAndNoKick)
{
    DailyRun run;
    auto& prefs = run.services->Preferences();
    // The whole saved profile as text, to show at the end that the refused attempt changed nothing
    // in it.
    const std::string profile = prefs.GetString("_playerData");
    // Uses up the day's limit directly in the preferences, without playing three runs.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DailyAttempts::TakeAttempt(prefs, *run.daily.fixedDate, 3));
    EXPECT_EQ(run.daily.AttemptsLeft(), 0);

    // Goes through the button rather than StartAttempt, as a player would, so the message on
    // screen is covered too.
    Ref(run.daily.button.Get()).OnClick().Invoke();
    run.Tick();
    EXPECT_FALSE(run.daily.IsActive());
    EXPECT_FALSE(run.tap->BallIsKicked);
    EXPECT_TRUE(Ref(run.controller->MainMenuUIController.Get()).IsOpen());
    EXPECT_FALSE(run.controller->KickLoadout);
    EXPECT_EQ(run.daily.ShownMessage(), run.daily.refusedText);
    EXPECT_FALSE(run.daily.refusedText.empty());
    EXPECT_TRUE(Ref(run.daily.messagePanel.Get()).ActiveInHierarchy());
    EXPECT_EQ(Ref(run.daily.messageText.Get()).Text(), run.daily.refusedText);
    EXPECT_EQ(DailyAttempts::Read(prefs, *run.daily.fixedDate).attempts, 3);
    EXPECT_EQ(prefs.GetString("_playerData"), profile);

    run.RunTo(run.Time(), DailyKick::kMessageSeconds + 0.5);
    EXPECT_FALSE(Ref(run.daily.messagePanel.Get()).ActiveInHierarchy());
    // The next day brings three more.
    run.daily.fixedDate = DailyDate::Parse("2026-12-25");
    EXPECT_EQ(run.daily.AttemptsLeft(), 3);
}

// The day's field put up and taken down again leaves the normal game exactly as a fresh one with
// the same seed: goals, dunes and the special goals drawn at the next kick.
TEST(DailyScenario, TheNormalFieldAndItsDrawsAreUntouchedByTheDaysField)
{
    // One scene at a time: the game's single instances belong to the newest scene.
    struct Kick {
        std::map<std::string, Spot> field;
        float distance = 0.0f;
    };
    // Returns its results by value, because the run and its scene are gone when the lambda ends.
    auto play = [](bool visitTheDay) {
        DailyRun run;
        if (visitTheDay) {
            // Puts the day's field up, and the null that follows takes it down again, all before
            // the kick.
            run.controller->ApplyDailyField(&run.daily.Field());
            run.controller->ApplyDailyField(nullptr);
        }
        run.RunTo(0.0, 2.0);
        run.tap->PerformTap();
        // Read right after the tap, so the special goals drawn for this kick are part of the
        // comparison.
        Kick kick{FieldOf(run), 0.0f};
        EXPECT_TRUE(run.RunUntil([&] { return run.GameOver(); }, 240.0));
        kick.distance = run.BallPosition().z;
        return kick;
    };
    const Kick fresh = play(false);
    const Kick visited = play(true);
    EXPECT_EQ(visited.field, fresh.field);
    // Exact equality is meant: with the same seed and the same moment of the tap, even one extra
    // random draw could send the ball elsewhere.
    EXPECT_EQ(visited.distance, fresh.distance);
}

} // namespace
