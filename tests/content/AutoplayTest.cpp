// The balance tool plays through the real widgets; whatever a run does, the play must come to its
// end (the game quits on it), and an abandoned run must leave the game on its main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Autoplay.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameController.h"
#include "game/ui/MainMenuUIController.h"
#include "tests/support/WholeGame.h"

namespace {

using Json = nlohmann::json;

struct Play {
    std::vector<Json> lines;
    int finished = 0;
};

Content::Autoplay& StartPlay(TestSupport::WholeGame& game, const Content::Autoplay::Options& options, Play& play)
{
    auto& player = game.Scene().CreateObject("Autoplay").AddComponent<Content::Autoplay>();
    player.Configure(
        options, [&play](const std::string& line) { play.lines.push_back(Json::parse(line)); },
        [&play] { ++play.finished; });
    return player;
}

// A run that never ends in time (here: abandoned half a second into the flight) is left through
// the pause overlay's back-to-main; the next run starts from the menu and the play ends.
TEST(AutoplayTest, AbandonedRunsReturnToTheMenuAndThePlayEnds)
{
    TestSupport::WholeGame game;
    game.Start();
    Content::Autoplay::Options options;
    options.runs = 2;
    options.tap = Content::Autoplay::Tap::Perfect;
    options.buy = Content::Autoplay::Buy::None;
    options.runTimeout = 0.5;
    Play play;
    Content::Autoplay& player = StartPlay(game, options, play);

    ASSERT_TRUE(game.Until([&] { return player.Done(); }, 120.0)) << "the play never ended";
    EXPECT_EQ(player.Failure(), "");
    EXPECT_EQ(play.finished, 1);
    ASSERT_EQ(play.lines.size(), 3u);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(play.lines[run]["run"], run + 1);
        EXPECT_EQ(play.lines[run]["aborted"], true);
        EXPECT_EQ(play.lines[run]["reward"], 0);
    }
    EXPECT_EQ(play.lines[2]["summary"], "autoplay");
    EXPECT_EQ(play.lines[2]["runs"], 2);
    EXPECT_EQ(play.lines[2]["paid"], 0);
    EXPECT_TRUE(TestSupport::Shown(*game.Controller().MainMenuUIController.Get()));
}

// A play that cannot go on (the main menu is closed under it and never comes back) ends with a
// failure instead of waiting for ever.
TEST(AutoplayTest, AStuckScreenEndsThePlayWithAFailure)
{
    TestSupport::WholeGame game;
    game.Start();
    game.Seconds(2.0);
    game.Controller().MainMenuUIController.Get()->Close(0.0f);
    game.Seconds(1.0);
    ASSERT_FALSE(TestSupport::Shown(*game.Controller().MainMenuUIController.Get()));
    Content::Autoplay::Options options;
    options.tap = Content::Autoplay::Tap::Perfect;
    options.buy = Content::Autoplay::Buy::None;
    Play play;
    Content::Autoplay& player = StartPlay(game, options, play);

    ASSERT_TRUE(game.Until([&] { return player.Done(); }, Content::Autoplay::kAimTimeout + 10.0));
    EXPECT_EQ(player.Failure(), "the main menu never offered the tap");
    EXPECT_EQ(play.finished, 1);
    ASSERT_FALSE(play.lines.empty());
    EXPECT_EQ(play.lines.back()["failure"], "the main menu never offered the tap");
}

} // namespace
