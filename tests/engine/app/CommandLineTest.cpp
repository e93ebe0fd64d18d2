/*
 * Feeds argument lists to the command line parser and checks what it accepts, what it refuses and
 * where each value ends up. Flags the game adds are registered first, because Parse refuses names
 * it does not know. A refusal comes back as an empty result with the reason in `error`, so nothing
 * here relies on exceptions or on the process ending.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

// One argument list, without the program's name, and whether Parse should take it.
struct Case {
    std::vector<std::string> args;
    bool ok;
};

TEST(CommandLine, AcceptsKnownFlagsAndRejectsTheRest)
{
    Engine::CommandLine cl;
    // The second argument says whether the option takes a value.
    cl.AddOption("autoplay", true, "runs");
    cl.AddSettingFlag("title-id", "title_id", "title");
    const std::vector<Case> cases = {
        {{}, true},
        {{"--headless", "--frames", "120", "--seed", "1", "--data-dir", "d"}, true},
        {{"--dt", "0.02"}, true},
        {{"--dt=0.02"}, true},
        {{"--autoplay", "5"}, true},
        {{"--title-id", "ABC"}, true},
        {{"--set", "ads_game_id=77"}, true},
        {{"--frames"}, false},        // missing value
        {{"--frames", "ten"}, false}, // not a number
        {{"--frames", "-3"}, false},
        {{"--dt", "0"}, false},
        {{"--dt", "nan"}, false},
        {{"--seed", "1x"}, false},
        {{"--bogus"}, false},
        {{"stray"}, false},
        {{"--headless=1"}, false},
        {{"--set", "novalue"}, false},
        {{"--data-dir", ""}, false},
    };
    // One parser serves all the cases, so a refused list must not spoil the next. Each refusal
    // also has to give a reason.
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = cl.Parse(c.args, error);
        EXPECT_EQ(parsed.has_value(), c.ok) << ::testing::PrintToString(c.args) << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(CommandLine, ValuesLandWhereTheGameReadsThem)
{
    Engine::CommandLine cl;
    cl.AddOption("autoplay", true, "runs");
    cl.AddOption("verbose", false, "talk");
    cl.AddSettingFlag("title-id", "title_id", "title");
    std::string error;
    const auto o = cl.Parse({"--headless", "--frames", "10", "--dt", "0.05", "--seed", "9", "--autoplay", "3",
                             "--verbose", "--title-id", "T1", "--set", "platform=ios"},
                            error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 10);
    EXPECT_DOUBLE_EQ(o->dt, 0.05);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->extra.at("autoplay"), "3");
    // A switch without a value is stored as "1", so the game looks it up in the same map as
    // options that carry one.
    EXPECT_EQ(o->extra.at("verbose"), "1");
    // A setting flag is filed under its setting's name, title_id, and not under the flag's
    // spelling. It shares the map with the pairs given through --set.
    EXPECT_EQ(o->settings.at("title_id"), "T1");
    EXPECT_EQ(o->settings.at("platform"), "ios");
    EXPECT_NE(cl.Usage("kickgame").find("--autoplay"), std::string::npos);
}

// Asking for help or the version is a successful parse that only raises a mark; the caller does
// the printing. Both are plain switches, so "--help=1" is refused.
TEST(CommandLine, HelpAndVersionAreAnsweredByTheProgramAndListedInTheUsage)
{
    Engine::CommandLine cl;
    std::string error;
    const auto help = cl.Parse({"--help"}, error);
    const auto version = cl.Parse({"--headless", "--version"}, error);
    ASSERT_TRUE(help && version) << error;
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(help->version);
    EXPECT_TRUE(version->version);
    EXPECT_FALSE(cl.Parse({"--help=1"}, error));
    const std::string usage = cl.Usage("kickgame");
    for (const char* flag : {"--help", "--version", "--width VALUE", "--height VALUE"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

} // namespace
