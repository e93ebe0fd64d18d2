// Racing the day's leader on the real local service: a kick of the day leaves its ghost as a
// public key; another player, with a longer kick of that day and a ghost of their own, leads the
// day's board; RACE THE LEADER finds them at the top, reads their key with their id and races
// that very ghost. (Every game on one machine is one player, so the other player is made here.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"
#include "engine/platform/PreferencesStore.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/GhostPath.h"

namespace fs = std::filesystem;

namespace {

// Races the leader's ghost through a real local service and real game processes. SetUp starts the
// service on a database in a temporary folder; Play runs one scripted headless game against it and
// returns the dumped components, while Player and Call act as other players over HTTP. The test
// first lets a game upload its ghost, then builds a longer one from it for a second player, and
// finally runs the first player's game again to see which ghost it races.
class LeaderGhost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart. The folder is cleared
        // first, in case an earlier process with the same id left one behind.
        root_ = fs::temp_directory_path() / ("kickgame-leader-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        Backend::BackendOptions options;
        options.databasePath = (root_ / "backend.db").string();
        options.titleId = "LOCAL";
        // If the service does not start, this fatal failure makes gtest skip the test's body;
        // TearDown still runs.
        ASSERT_GT(service_.Start(options), 0);
    }
    void TearDown() override
    {
        // The service is stopped before its database is deleted along with the folder.
        service_.Stop();
        fs::remove_all(root_);
    }

    // One headless game on its own data folder against the test's service; the dumped objects by name.
    std::map<std::string, nlohmann::json> Play(const std::string& player, const std::string& script, std::string& log)
    {
        // The folder belongs to the player's name, so a second Play with the same name continues
        // with the preferences of the first.
        const fs::path folder = root_ / player;
        fs::create_directories(folder);
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts.
        std::ofstream(folder / "run.script") << script;
        const std::string command = std::string("'") + KICKGAME_PATH + "' --headless --data-dir '" + folder.string() +
                                    "' --backend-url 'http://127.0.0.1:" + std::to_string(service_.Port()) +
                                    "' --date 2026-12-24 --script '" + (folder / "run.script").string() + "' >'" +
                                    (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
        // Waits until the game has exited. The exit code has a meaning only after a normal exit,
        // hence the order of the two checks.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << player;
        log = Slurp(folder / "err.txt");
        std::map<std::string, nlohmann::json> dumps;
        std::istringstream lines(Slurp(folder / "out.txt"));
        for (std::string line; std::getline(lines, line);) {
            // Parsing without exceptions turns a line that is not JSON into a discarded value,
            // which the object check below skips.
            const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
            // Components are kept by type, so a later dump of the same type replaces an earlier
            // one.
            if (dump.is_object() && dump.contains("name") && dump.contains("components"))
                for (const auto& component : dump["components"]) dumps[component.value("type", "")] = component;
        }
        return dumps;
    }

    // A file that cannot be opened reads as an empty text.
    static std::string Slurp(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Logs in another player; their ticket.
    httplib::Headers Player(const std::string& customId, std::string* playFabId = nullptr)
    {
        httplib::Client client("127.0.0.1", service_.Port());
        auto login =
            client.Post("/Client/LoginWithCustomID",
                        nlohmann::json{{"TitleId", "LOCAL"}, {"CustomId", customId}, {"CreateAccount", true}}.dump(),
                        "application/json");
        // Without any answer there is no status to read, so that is tested first. A failed login
        // gives back empty headers.
        if (!login || login->status != 200) return {};
        const nlohmann::json data = nlohmann::json::parse(login->body)["data"];
        if (playFabId) *playFabId = data.value("PlayFabId", "");
        return {{"X-Authorization", data["SessionTicket"].get<std::string>()}};
    }

    // Gives the answer's data, or a null JSON value when the call fails, which is what the is_null
    // checks in the test look for.
    nlohmann::json Call(const httplib::Headers& ticket, const std::string& call, const nlohmann::json& body)
    {
        httplib::Client client("127.0.0.1", service_.Port());
        auto answer = client.Post("/Client/" + call, ticket, body.dump(), "application/json");
        if (!answer || answer->status != 200) return {};
        return nlohmann::json::parse(answer->body)["data"];
    }

    fs::path root_;
    Backend::LocalBackendService service_;
};

TEST_F(LeaderGhost, TheDaysLeadersGhostComesFromTheirPublicKeyAndIsRaced)
{
    using Code::Game::Ghost::GhostKeeper;
    using Code::Game::Ghost::GhostPath;
    std::string firstLog;
    auto first = Play("first",
                      "wait 8\nclick DailyButton\nwait rest\nwait 5\ndump object PlayFabService\n"
                      "dump object GhostKeeper\nquit\n",
                      firstLog);
    const std::string playerId = first["PlayFabService"].value("playerId", "");
    ASSERT_FALSE(playerId.empty()) << firstLog;
    // A missing value falls back to 0, which the next check refuses.
    const float distance = first["GhostKeeper"].value("daily", 0.0f);
    ASSERT_GT(distance, 10.0f) << firstLog;

    // The day's ghost is public on the service; the best kick's stays private.
    const nlohmann::json visible =
        Call(Player("onlooker"), "GetUserData", {{"PlayFabId", playerId}}).value("Data", nlohmann::json::object());
    ASSERT_TRUE(visible.contains(GhostKeeper::kBackendDailyKey)) << visible.dump() << firstLog;
    EXPECT_EQ(visible[GhostKeeper::kBackendDailyKey].value("Permission", ""), "Public");
    EXPECT_FALSE(visible.contains(GhostKeeper::kBackendBestKey)) << visible.dump();

    // The other player: the same day's field, a longer kick.
    std::string problem;
    std::optional<GhostPath> path;
    {
        // The block closes the store before the game opens the same preferences file again in the
        // second Play.
        Engine::PreferencesStore store(root_ / "first" / "preferences.db");
        path = GhostPath::Decode(store.GetString(GhostKeeper::kDailyKey), problem);
    }
    ASSERT_TRUE(path) << problem;
    path->distance = distance + 321.0f;
    // Moves the path aside, so that the leader's ghost differs from the player's own in more than
    // its length.
    for (auto& p : path->samples) p.x += 2.0f;
    std::string leaderId;
    const httplib::Headers leader = Player("the-leader", &leaderId);
    // The board takes whole numbers: a first kick of 150.7 gives a ghost of 471.7 and a score of
    // 471, still ahead of the player's own.
    ASSERT_FALSE(
        Call(leader, "UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "daily_2026_12_24"}, {"Value", static_cast<int>(distance) + 321}}}}})
            .is_null());
    ASSERT_FALSE(Call(leader, "UpdateUserData",
                      {{"Data", {{GhostKeeper::kBackendDailyKey, path->Encode()}}}, {"Permission", "Public"}})
                     .is_null());

    std::string racerLog;
    // The same player as before, who still has a ghost of their own for the day, so the game has
    // to choose the leader's over it. The first dumps come while the kick is under way, before the
    // wait for rest.
    auto racer = Play("first",
                      "wait 8\nclick RaceLeaderButton\nwait 4\ndump object RaceLeaderButton\n"
                      "dump object GhostKeeper\nwait rest\nquit\n",
                      racerLog);
    EXPECT_EQ(racer["LeaderRace"].value("leader", ""), leaderId) << racerLog;
    EXPECT_EQ(racer["LeaderRace"].value("status", "").rfind("RACING ", 0), 0u) << racerLog;
    EXPECT_FLOAT_EQ(racer["GhostKeeper"].value("leader", 0.0f), path->distance) << racerLog;
    // The player's own ghost is 321 shorter, so this distance can only come from the leader's.
    EXPECT_FLOAT_EQ(racer["GhostKeeper"].value("racing", 0.0f), path->distance) << "the kick raced the leader";
    EXPECT_TRUE(racer["GhostKeeper"].value("racingLeader", false));
}

} // namespace
