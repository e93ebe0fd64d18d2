// `kickgame --headless --autoplay N` plays whole loops through the widgets; its lines must add up:
// every coin paid by a run and spent on an upgrade is accounted for in the balances it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/UpgradeCostHelper.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// What one finished game process left behind. `exitCode` stays -1 unless the process ended by
// itself, and `summary` stays null when no summary line was printed, so a test can tell a missing
// summary from an empty one.
struct Result {
    int exitCode = -1;
    std::vector<Json> runs;
    Json summary;
    std::string err;
};

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Process ids come round again, so a leftover folder of the same name is removed
        // before use.
        root_ = fs::temp_directory_path() / ("kick-autoplay-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the game on a fresh data folder named `data`.
    Result Run(const std::string& args, const std::string& data = "data")
    {
        // Each run of a test writes over the same two files. That works because the runs follow
        // one another and a Result holds copies of everything read from them.
        const fs::path out = root_ / "out.txt";
        const fs::path err = root_ / "err.txt";
        // The paths are quoted for the shell, while `args` stays bare so that the shell splits it
        // into separate flags.
        const std::string command = std::string("'") + KICKGAME_PATH + "' --headless --data-dir '" +
                                    (root_ / data).string() + "' " + args + " >'" + out.string() + "' 2>'" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        Result r;
        // system() returns a wait status, not an exit code, and WEXITSTATUS means something only
        // after WIFEXITED. The fallback of -1 cannot be mistaken for a real exit code, which is 0
        // to 255.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            // Standard output may carry plain text between the JSON lines. What does not start
            // with a brace is passed over, and a line that fails to parse comes back as discarded
            // instead of throwing.
            if (line.empty() || line.front() != '{') continue;
            Json j = Json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            if (j.contains("summary"))
                r.summary = j;
            else if (j.contains("run"))
                r.runs.push_back(j);
        }
        std::ifstream e(err);
        std::stringstream s;
        s << e.rdbuf();
        r.err = s.str();
        return r;
    }

    // The price of going from `level` to the next one, asked of the game's own helper, so the
    // tests follow the cost rule instead of repeating it.
    static std::int64_t Price(int level)
    {
        return Code::Game::UpgradeCostHelper::CalculateNextUpgradeCost(level).ToInt32();
    }
    // What buying from level `from` up to level `to` costs.
    static std::int64_t Prices(int from, int to)
    {
        // The upper level is not paid for: from 1 to 3 adds Price(1) and Price(2), and equal
        // levels cost 0.
        std::int64_t sum = 0;
        for (int level = from; level < to; ++level) sum += Price(level);
        return sum;
    }

    // Holds the output files and one data folder for each name given to Run, so two runs in one
    // test can start from separate profiles.
    fs::path root_;
};

// Keeps its own books beside the game's: it starts with no coins and both levels at 1, works out
// each run's purchases from the change in levels, and compares its balances with the printed ones,
// run by run and then in the summary.
TEST_F(AutoplayTest, FiftyRandomRunsBuyingTheCheapestUpgradeAddUp)
{
    const Result r = Run("--autoplay 50 --tap random --buy cheapest --seed 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.runs.size(), 50u) << r.err;
    ASSERT_FALSE(r.summary.is_null());
    EXPECT_FALSE(r.summary.contains("failure")) << r.summary.dump();

    std::int64_t soft = 0;
    int hard = 0;
    int power = 1;
    int bounce = 1;
    std::int64_t paid = 0;
    std::int64_t spent = 0;
    for (std::size_t i = 0; i < r.runs.size(); ++i) {
        const Json& run = r.runs[i];
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run["run"], static_cast<int>(i + 1));
        for (const char* key :
             {"timing", "distance", "goal", "special", "reward", "scorex2", "soft", "hard", "power", "bounce"})
            EXPECT_TRUE(run.contains(key)) << key;
        EXPECT_FALSE(run.contains("aborted"));
        // The levels on a run's line already include what was bought before that kick, so the
        // purchases come out of the previous balance. With 1500 coins and one upgrade at 1000, 500
        // are left, and a reward of 2000 must print 2500.
        const std::int64_t bought = Prices(power, run["power"]) + Prices(bounce, run["bounce"]);
        // The cheapest policy buys while it can: what is left does not pay for the next level.
        const std::int64_t left = soft - bought;
        EXPECT_GE(left, 0);
        EXPECT_LT(left, std::min(Price(run["power"]), Price(run["bounce"])));
        const std::int64_t reward = run["reward"];
        EXPECT_EQ(reward % 500, 0);
        EXPECT_EQ(run["soft"].get<std::int64_t>(), left + reward);
        if (run["special"].get<bool>()) {
            EXPECT_TRUE(run["goal"].get<bool>());
        }
        // A special run adds exactly 2 to the hard currency, and any other run leaves it as it
        // was.
        EXPECT_EQ(run["hard"].get<int>(), hard + (run["special"].get<bool>() ? 2 : 0));
        // The reward follows the distance: 500 per 100 units, doubled by a goal and by Score x2.
        const int factor = (run["goal"].get<bool>() ? 2 : 1) * (run["scorex2"].get<bool>() ? 2 : 1);
        // Rounding to whole steps of 500 moves the reward by at most 250 from five times the
        // distance. A distance of 340 gives 1700, which rounds to 1500 and is 200 off. The further
        // 1.0 is slack.
        EXPECT_NEAR(static_cast<double>(reward) / factor, run["distance"].get<double>() * 5.0, 250.0 + 1.0);
        // The carried values change only after the checks, which need the balances and levels of
        // the run before.
        soft = run["soft"];
        hard = run["hard"];
        power = run["power"];
        bounce = run["bounce"];
        paid += reward;
        spent += bought;
    }
    EXPECT_EQ(r.summary["paid"].get<std::int64_t>(), paid);
    EXPECT_EQ(r.summary["spent"].get<std::int64_t>(), spent);
    EXPECT_EQ(r.summary["startSoft"].get<std::int64_t>() + paid - spent, r.summary["soft"].get<std::int64_t>());
    EXPECT_EQ(r.summary["soft"].get<std::int64_t>(), soft);
    // Without this, a game that never bought anything would still add up, with `spent` at 0 on
    // both sides.
    EXPECT_GT(r.summary["upgrades"].get<int>(), 0);
}

// At power 99 both prices sit at the cap; power can no longer rise, so the cheapest upgrade that
// can still be bought is bounce.
TEST_F(AutoplayTest, AtPowerNinetyNineTheCheapestPolicyBuysBounce)
{
    {
        // The inner block ends the store's life before the game starts on the same data folder.
        fs::create_directories(root_ / "maxed");
        Engine::PreferencesStore store(root_ / "maxed" / Engine::PlatformServices::PreferencesFileName);
        // Bounce has 69 levels to climb from 30 to 99, and the balance has to cover them all
        // before the single run, since its line must already show 99.
        const Json profile = {{"Statistics", {{"PowerLevel", 99}, {"BounceLevel", 30}}},
                              {"Inventory", {{"SoftCurrency", 10000000}}}};
        store.SetString("_playerData", profile.dump());
    }
    const Result r = Run("--autoplay 1 --tap random --buy cheapest --seed 3", "maxed");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0]["power"], 99);
    EXPECT_EQ(r.runs[0]["bounce"], 99);
}

// Each game gets its own data folder. With a shared one, the second would start from the coins and
// levels the first had saved, and the lines would differ despite the equal seed.
TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame)
{
    const Result a = Run("--autoplay 6 --tap random --buy power --seed 7", "a");
    const Result b = Run("--autoplay 6 --tap random --buy power --seed 7", "b");
    // Both sizes are settled before the loop, which uses one index for both lists.
    ASSERT_EQ(a.runs.size(), 6u) << a.err;
    ASSERT_EQ(b.runs.size(), 6u) << b.err;
    for (std::size_t i = 0; i < a.runs.size(); ++i) EXPECT_EQ(a.runs[i], b.runs[i]);
}

// Buying nothing keeps both games at their starting levels, so the tap is what sets them apart.
// The distances are summed over three kicks, so a single short perfect kick does not decide the
// result.
TEST_F(AutoplayTest, TapPoliciesGetTheirRatingAndAPerfectKickBeatsABadOne)
{
    const Result perfect = Run("--autoplay 3 --tap perfect --buy none", "perfect");
    const Result bad = Run("--autoplay 3 --tap bad --buy none", "bad");
    ASSERT_EQ(perfect.runs.size(), 3u) << perfect.err;
    ASSERT_EQ(bad.runs.size(), 3u) << bad.err;
    double perfectDistance = 0.0;
    double badDistance = 0.0;
    for (const Json& run : perfect.runs) {
        EXPECT_EQ(run["timing"], "PERFECT");
        EXPECT_EQ(run["power"], 1);
        perfectDistance += run["distance"].get<double>();
    }
    for (const Json& run : bad.runs) {
        EXPECT_EQ(run["timing"], "BAD");
        badDistance += run["distance"].get<double>();
    }
    EXPECT_GT(perfectDistance, badDistance);
}

// A refused flag must stop the game before any run is played, and the reason must appear on the
// error stream. The first message repeats the wrong word; the second case is 0, the value just
// below the smallest accepted count.
TEST_F(AutoplayTest, BadFlagsAreRefusedWithAReason)
{
    const Result r = Run("--autoplay 2 --tap sideways");
    EXPECT_TRUE(r.runs.empty());
    EXPECT_NE(r.err.find("the tap policy is perfect, good, okay, bad or random, not 'sideways'"), std::string::npos)
        << r.err;
    const Result zero = Run("--autoplay 0", "zero");
    EXPECT_TRUE(zero.runs.empty());
    EXPECT_NE(zero.err.find("autoplay needs a number of runs of 1 or more"), std::string::npos) << zero.err;
}

} // namespace
