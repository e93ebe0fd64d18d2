// The boards on the real local service as the leaderboard screen reads them: two players on two
// data folders see each other with names and flags, "Around me" centres the caller, the nations
// table sums each country's ten best and follows a player who moves, and a game without a login
// shows its offline state.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/board/LeaderboardModel.h"
#include "game/core/Country.h"
#include "game/ui/BestRankLine.h"
#include "game/board/NationTable.h"
#include "engine/core/LogCapture.h"
#include "FakeService.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/TempFolder.h"

namespace Code::Game::Board {
// Rows in failure messages: "#2 NL Ada 900 (own)".
void PrintTo(const LeaderboardRow& row, std::ostream* out)
{
    *out << "#" << row.Place << " " << (row.Country ? static_cast<int>(*row.Country) : -1) << " " << row.Name << " "
         << row.Value << (row.Own ? " (own)" : "");
}
} // namespace Code::Game::Board

namespace BackendTests {
namespace {

using Code::Game::ECountry;
using Code::Game::Board::LeaderboardModel;
using Code::Game::Board::LeaderboardRow;
using Code::Game::Board::LeaderboardTab;
using Code::Game::Board::NationTable;

// A profile with a name, a home and a best, saved and pushed the way the end of a run does.
void PlayAs(GameRun& game, const std::string& name, ECountry country, std::int32_t best)
{
    Code::Game::GameController& controller = game.Controller();
    controller.PlayerData.Name = name;
    controller.PlayerData.Country = country;
    controller.PlayerData.Statistics.TopDistance = best;
    game.Platform().Leaderboard().SubmitScore("highscore_distance", best);
    controller.SavePlayerData();
}

bool Ready(GameRun& game)
{
    return game.FramesUntil([&] { return game.Service().IsAuthenticated() && game.Service().ProfileSynced(); }) &&
           game.Settle();
}

// Shows the tab and waits for its answer.
std::vector<LeaderboardRow> Read(GameRun& game, LeaderboardModel& model, LeaderboardTab tab)
{
    LeaderboardModel::Viewer viewer;
    viewer.playFabId = game.Service().ID();
    viewer.best = game.Controller().PlayerData.Statistics.TopDistance;
    viewer.country = game.Controller().PlayerData.Country;
    model.Show(tab, viewer);
    EXPECT_EQ(model.GetState(),
              game.Service().IsAuthenticated() ? LeaderboardModel::State::Loading : LeaderboardModel::State::Offline);
    EXPECT_TRUE(game.FramesUntil([&] {
        model.Tick();
        return model.GetState() != LeaderboardModel::State::Loading;
    }));
    return model.Rows();
}

// The nations table read afresh (a model that keeps no earlier table), as country -> score.
std::map<ECountry, std::int64_t> NationScores(GameRun& game, LeaderboardModel& model)
{
    model.ForgetKeptTables();
    Read(game, model, LeaderboardTab::Nations);
    // Ten countries a page, paged without reading again.
    std::map<ECountry, std::int64_t> scores;
    std::vector<std::size_t> pageSizes;
    do {
        pageSizes.push_back(model.Rows().size());
        for (const LeaderboardRow& row : model.Rows()) scores[*row.Country] = row.Value;
    } while (model.NextPage());
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{10, 10, 4}));
    EXPECT_EQ(scores.size(), 24u);
    while (model.PreviousPage()) {}
    return scores;
}

// Seeds a player straight on the service: a best on the world board and on a country's board.
void Seed(const LocalService& backend, const std::string& id, const std::string& name, ECountry country, int best)
{
    const std::string ticket = backend.Login(id);
    backend.Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket);
    backend.Call("UpdatePlayerStatistics",
                 {{"Statistics",
                   {{{"StatisticName", "highscore_distance"}, {"Value", best}},
                    {{"StatisticName", NationTable::StatisticName(country)}, {"Value", best}}}}},
                 ticket);
}

TEST(BoardTest, TwoPlayersOnTwoDataFoldersSeeEachOtherWithNamesAndFlags)
{
    LocalService backend;
    TestSupport::TempFolder adaFolder;
    TestSupport::TempFolder bobFolder;
    {
        GameRun ada(adaFolder.Path(), backend.GameSettings(), true, true);
        ASSERT_TRUE(Ready(ada));
        PlayAs(ada, "Ada", ECountry::NL, 900);
        ASSERT_TRUE(ada.Settle());
    }
    {
        GameRun bob(bobFolder.Path(), backend.GameSettings(), true, true);
        ASSERT_TRUE(Ready(bob));
        PlayAs(bob, "  Bo", ECountry::BE, 1200);
        ASSERT_TRUE(bob.Settle());
        EXPECT_EQ(bob.Controller().PlayerData.Name, "  Bo"); // the profile keeps what was typed
    }
    GameRun ada(adaFolder.Path(), backend.GameSettings(), true, true);
    ASSERT_TRUE(Ready(ada));
    LeaderboardModel model(ada.Service());
    const std::vector<LeaderboardRow> world = Read(ada, model, LeaderboardTab::World);
    ASSERT_EQ(model.GetState(), LeaderboardModel::State::Ready);
    EXPECT_EQ(world, (std::vector<LeaderboardRow>{{1, ECountry::BE, "Bo_", 1200, false},
                                                  {2, ECountry::NL, "Ada", 900, true}}));
    EXPECT_FALSE(model.HasNextPage());

    const std::vector<LeaderboardRow> nations = Read(ada, model, LeaderboardTab::Nations);
    ASSERT_GE(nations.size(), 2u);
    EXPECT_EQ(nations[0], (LeaderboardRow{1, ECountry::BE, "BE", 1200, false}));
    EXPECT_EQ(nations[1], (LeaderboardRow{2, ECountry::NL, "NL", 900, true}));
}

TEST(BoardTest, AroundMeCentresTheCallerAndTheWorldIsPaged)
{
    LocalService backend;
    for (int i = 0; i < 30; ++i)
        Seed(backend, "seed-" + std::to_string(i), "Seed" + std::to_string(i) + " [FR]", ECountry::FR, 100 * (i + 1));
    TestSupport::TempFolder folder;
    GameRun game(folder.Path(), backend.GameSettings());
    ASSERT_TRUE(Ready(game));
    PlayAs(game, "Middle", ECountry::IT, 1550); // between 1500 and 1600: 16th of 31
    ASSERT_TRUE(game.Settle());

    LeaderboardModel model(game.Service());
    const std::vector<LeaderboardRow> around = Read(game, model, LeaderboardTab::AroundMe);
    ASSERT_EQ(around.size(), static_cast<std::size_t>(LeaderboardModel::kAroundRows));
    EXPECT_EQ(around[5], (LeaderboardRow{16, ECountry::IT, "Middle", 1550, true}));
    EXPECT_EQ(around[0].Place, 11);
    EXPECT_EQ(around[10].Place, 21);
    EXPECT_EQ(around[4].Value, 1600);

    const std::vector<LeaderboardRow> first = Read(game, model, LeaderboardTab::World);
    EXPECT_EQ(first.front().Place, 1);
    EXPECT_EQ(first.front().Value, 3000);
    ASSERT_TRUE(model.HasNextPage());
    ASSERT_TRUE(model.NextPage());
    EXPECT_EQ(model.GetState(), LeaderboardModel::State::Loading);
    ASSERT_TRUE(game.FramesUntil([&] {
        model.Tick();
        return model.GetState() == LeaderboardModel::State::Ready;
    }));
    EXPECT_EQ(model.Rows().front().Place, 11);
    EXPECT_TRUE(model.Rows()[5].Own);
}

// 30 players in 4 countries; each country's score is its ten best; a player who moves counts for
// the new country only.
TEST(BoardTest, TheNationsTableSumsEachCountrysTenBestAndFollowsAMove)
{
    LocalService backend;
    const ECountry countries[] = {ECountry::NL, ECountry::BE, ECountry::DEN, ECountry::SP};
    const int players[] = {12, 9, 6, 3};
    std::int64_t expected[4] = {};
    int n = 0;
    for (int c = 0; c < 4; ++c) {
        std::vector<int> values;
        for (int p = 0; p < players[c]; ++p) {
            const int best = 100 + 37 * n + 50 * c;
            values.push_back(best);
            Seed(backend, "p" + std::to_string(n++), "Player", countries[c], best);
        }
        std::sort(values.rbegin(), values.rend());
        for (int i = 0; i < std::min(10, players[c]); ++i) expected[c] += values[i];
    }
    ASSERT_EQ(n, 30);

    TestSupport::TempFolder folder;
    GameRun game(folder.Path(), backend.GameSettings());
    ASSERT_TRUE(Ready(game));
    LeaderboardModel model(game.Service());
    std::map<ECountry, std::int64_t> scores = NationScores(game, model);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(scores[countries[c]], expected[c]) << c;
    EXPECT_EQ(scores[ECountry::IT], 0);
    EXPECT_EQ(model.Rows()[0].Country, ECountry::BE);
    EXPECT_EQ(model.Rows()[0].Place, 1);

    // A best of 5000 for Spain (3 players), then a move to Denmark: Spain loses it, Denmark gains it.
    PlayAs(game, "Mover", ECountry::SP, 5000);
    ASSERT_TRUE(game.Settle());
    scores = NationScores(game, model);
    EXPECT_EQ(scores[ECountry::SP], expected[3] + 5000);
    EXPECT_TRUE(model.Rows()[0].Own);
    game.Controller().PlayerData.Country = ECountry::DEN;
    game.Controller().SavePlayerData();
    ASSERT_TRUE(game.Settle());
    scores = NationScores(game, model);
    EXPECT_EQ(scores[ECountry::SP], expected[3]);
    EXPECT_EQ(scores[ECountry::DEN], expected[2] + 5000);
    EXPECT_EQ(backend.Statistics(game.DeviceId())["nation_SP"], 0);
}

// A move made while the game was closed (another start, another device): the next start finds the
// best left on the old country's board and takes it off.
TEST(BoardTest, AMoveMadeElsewhereIsCaughtAtTheNextStart)
{
    LocalService backend;
    TestSupport::TempFolder folder;
    {
        GameRun game(folder.Path(), backend.GameSettings());
        ASSERT_TRUE(Ready(game));
        PlayAs(game, "Traveller", ECountry::POR, 2222);
        ASSERT_TRUE(game.Settle());
    }
    {
        // Offline, the home changes.
        GameRun offline(folder.Path(), {});
        offline.Controller().PlayerData.Country = ECountry::SWE;
        offline.Controller().SavePlayerData();
    }
    GameRun game(folder.Path(), backend.GameSettings());
    ASSERT_TRUE(Ready(game));
    game.Controller().SavePlayerData();
    ASSERT_TRUE(game.Settle());
    auto statistics = backend.Statistics(game.DeviceId());
    EXPECT_EQ(statistics["nation_POR"], 0);
    EXPECT_EQ(statistics["nation_SWE"], 2222);
    const nlohmann::json board =
        backend.Call("GetLeaderboard", {{"StatisticName", "highscore_distance"}}, backend.Login("reader"));
    EXPECT_EQ(board["data"]["Leaderboard"][0]["DisplayName"], "Traveller [SWE]");
}

// After a new best the card's rank line waits for the best to reach the boards, then shows both
// places; the card itself never waits, and a card gone before the answers shows nothing.
TEST(BoardTest, TheRankLineShowsThePlacesOnceTheNewBestIsOnTheBoards)
{
    LocalService backend;
    for (int i = 0; i < 5; ++i)
        Seed(backend, "seed-" + std::to_string(i), "Seed [NL]", ECountry::NL, 1000 * (i + 1)); // 1000..5000
    Seed(backend, "far", "Far [BE]", ECountry::BE, 9000);
    TestSupport::TempFolder folder;
    GameRun game(folder.Path(), backend.GameSettings());
    ASSERT_TRUE(Ready(game));
    auto netherlands = std::make_shared<Code::Game::Country>();
    netherlands->Name = "Netherlands";
    game.Controller().Countries.push_back(netherlands);

    Engine::SceneObject& card = game.Scene().CreateObject("ResultCard");
    Engine::SceneObject& banner = game.Scene().CreateObject("NewBestBanner", &card);
    Engine::SceneObject& text = game.Scene().CreateObject("BestRankText", &card);
    Engine::UI::RectTransform::Of(text);
    auto& label = text.AddComponent<Engine::UI::TextLabel>();
    banner.SetActive(false);
    auto& line = card.AddComponent<Code::Game::UI::BestRankLine>();
    line.newBestBanner = &banner;
    line.label = &label;
    line.controller = &game.Controller();
    game.Frames(2);

    // The run ends on 4500: the best goes out, the card shows at once with the banner.
    PlayAs(game, "Ada", ECountry::NL, 4500);
    banner.SetActive(true);
    game.Frame();
    EXPECT_FALSE(text.ActiveSelf());
    ASSERT_TRUE(game.FramesUntil([&] { return text.ActiveSelf(); }));
    EXPECT_EQ(label.Text(), "#3 in the world \u00b7 #2 in Netherlands");

    // The next card without a new best: the line is gone.
    banner.SetActive(false);
    game.Frame();
    EXPECT_FALSE(text.ActiveSelf());
}

// A board answer out of shape is logged and the screen shows its offline line; a held answer
// keeps the screen loading while the frames go on.
TEST(BoardTest, ABoardAnswerOutOfShapeIsLoggedAndShowsOffline)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder folder;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(folder.Path(), settings);
    ASSERT_TRUE(Ready(game));
    Engine::LogCapture log;
    LeaderboardModel model(game.Service());

    wire.Hold("GetLeaderboardAroundPlayer");
    LeaderboardModel::Viewer viewer;
    viewer.playFabId = game.Service().ID();
    model.Show(LeaderboardTab::AroundMe, viewer);
    ASSERT_TRUE(game.FramesUntil([&] { return wire.Waiting("GetLeaderboardAroundPlayer") == 1; }));
    game.Frames(30);
    EXPECT_EQ(model.GetState(), LeaderboardModel::State::Loading);
    wire.Release("GetLeaderboardAroundPlayer");
    ASSERT_TRUE(game.FramesUntil([&] { return model.GetState() != LeaderboardModel::State::Loading; }));
    EXPECT_EQ(model.GetState(), LeaderboardModel::State::Empty);

    wire.SetAnswer("GetLeaderboard", {200, R"({"code":200,"status":"OK","data":{"Leaderboard":"many"}})"});
    EXPECT_TRUE(Read(game, model, LeaderboardTab::World).empty());
    EXPECT_EQ(model.GetState(), LeaderboardModel::State::Offline);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "/Client/GetLeaderboard: InvalidResponse (HTTP 200): Leaderboard is not a list"));
}

TEST(BoardTest, WithoutALoginTheBoardIsOfflineWithTheOwnBest)
{
    TestSupport::TempFolder folder;
    GameRun game(folder.Path(), {});
    game.Controller().PlayerData.Statistics.TopDistance = 1234;
    LeaderboardModel model(game.Service());
    for (LeaderboardTab tab : {LeaderboardTab::World, LeaderboardTab::AroundMe, LeaderboardTab::Nations}) {
        EXPECT_TRUE(Read(game, model, tab).empty());
        EXPECT_EQ(model.GetState(), LeaderboardModel::State::Offline);
    }
    EXPECT_EQ(model.OwnBest(), 1234);
    EXPECT_EQ(LeaderboardModel::Grouped(1234), "1,234");
    EXPECT_EQ(LeaderboardModel::Grouped(-1234567), "-1,234,567");
    EXPECT_EQ(LeaderboardModel::Grouped(999), "999");
}

} // namespace
} // namespace BackendTests
