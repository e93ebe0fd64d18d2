/*
 * Checks the leaderboard calls: ranking, paging, the window around a player, the separation of
 * titles and which accounts appear. Submit logs a player in and writes a top_distance value, and
 * Board with Rows reads the board back as strings that join player, place and value, so one
 * comparison covers the three. The tests and the service share a clock that moves when told to.
 * Submit moves it before writing, so equal values are reached at different times and the order of
 * the Submit calls decides ties.
 */
#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

class LeaderboardTest : public BackendFixture {
protected:
    void SetUp() override
    {
        // The largest test makes over two hundred calls in a row, a login and a write for each of
        // 105 players, and none may be held back. The option has to be set before the service
        // starts.
        options.rateLimitPerSecond = 0;
        StartService();
    }

    // Logs a new player in and records `distance` for them, one clock tick after the previous one.
    Player Submit(const std::string& name, int distance, const std::string& title = "KICK0")
    {
        Player player = Login(name, title);
        // Without this step two players writing the same value could share a timestamp, and the
        // expected order of ties would have nothing to rest on.
        clock.Advance(std::chrono::milliseconds(10));
        const Reply reply =
            Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", distance}}}}},
                 player.ticket);
        // ASSERT macros return without a value and so cannot be used in a function that returns a
        // Player. A failed write is recorded and the test goes on.
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return player;
    }

    Reply Board(const std::string& ticket, const nlohmann::json& extra = nlohmann::json::object())
    {
        nlohmann::json body = {{"StatisticName", "top_distance"}};
        // update adds the fields of extra and replaces those with the same name.
        body.update(extra);
        return Call("GetLeaderboard", body, ticket);
    }

    // "PlayFabId@Position=StatValue" for each entry, in order.
    static std::vector<std::string> Rows(const Reply& reply)
    {
        std::vector<std::string> rows;
        for (const auto& entry : reply.Data()["Leaderboard"]) {
            rows.push_back(entry["PlayFabId"].get<std::string>() + "@" + std::to_string(entry["Position"].get<int>()) +
                           "=" + std::to_string(entry["StatValue"].get<int>()));
        }
        return rows;
    }
};

// Covers a tie and a negative value: a and c both reach 300, and -20 is an ordinary score that
// ranks last.
TEST_F(LeaderboardTest, HighestFirstAndEqualValuesInTheOrderTheyWereReached)
{
    const Player a = Submit("a", 300);
    const Player b = Submit("b", 500);
    const Player c = Submit("c", 300);
    const Player d = Submit("d", -20);
    // a re-sends the same value later (every save pushes all statistics): a keeps its place.
    Submit("a", 300);

    const Reply reply = Board(a.ticket);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    // Submit writes a at 10 ms, c at 30 ms and a again at 50 ms. If the repeated 300 took the
    // newer time, a would fall behind c and the two middle rows would swap.
    EXPECT_EQ(Rows(reply), (std::vector<std::string>{b.playFabId + "@0=500", a.playFabId + "@1=300",
                                                     c.playFabId + "@2=300", d.playFabId + "@3=-20"}));
    EXPECT_TRUE(reply.Data()["Leaderboard"][0]["DisplayName"].is_null());
}

TEST_F(LeaderboardTest, StartPositionPagesThroughTheBoard)
{
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(Submit("p" + std::to_string(i), 100 - i));
    }
    // Positions count from 0 across the whole board, not within the page. The values are 100 down
    // to 96, so two rows from position 2 are 98 and 97.
    const Reply page = Board(players[0].ticket, {{"StartPosition", 2}, {"MaxResultsCount", 2}});
    EXPECT_EQ(Rows(page), (std::vector<std::string>{players[2].playFabId + "@2=98", players[3].playFabId + "@3=97"}));
    // Five players fill positions 0 to 4, so 5 is just past the end: an empty page, not an error.
    EXPECT_TRUE(Board(players[0].ticket, {{"StartPosition", 5}}).Data()["Leaderboard"].empty());

    // Each object holds a single field, because its first key is also the name under which the
    // error details are looked up.
    for (const nlohmann::json& bad : {nlohmann::json{{"StartPosition", -1}}, nlohmann::json{{"StartPosition", "2"}},
                                      nlohmann::json{{"MaxResultsCount", -5}}}) {
        const Reply reply = Board(players[0].ticket, bad);
        EXPECT_EQ(reply.Error(), "InvalidParams") << bad.dump();
        EXPECT_FALSE(reply.Details(bad.begin().key()).empty()) << reply.body.dump();
    }
    EXPECT_FALSE(Call("GetLeaderboard", nlohmann::json::object(), players[0].ticket).Details("StatisticName").empty());
}

TEST_F(LeaderboardTest, ResultsDefaultToTenAndAreCappedAtAHundred)
{
    Player last;
    // 105 players are more than the cap of 100, so the cap and not the size of the board decides
    // the second result.
    for (int i = 0; i < 105; ++i) {
        last = Submit("many" + std::to_string(i), i);
    }
    EXPECT_EQ(Board(last.ticket).Data()["Leaderboard"].size(), 10u);
    // A count above the cap is lowered to it rather than refused, unlike the negative count in the
    // paging test.
    EXPECT_EQ(Board(last.ticket, {{"MaxResultsCount", 1000}}).Data()["Leaderboard"].size(), 100u);
    EXPECT_EQ(Board(last.ticket, {{"MaxResultsCount", 3}}).Data()["Leaderboard"].size(), 3u);
}

TEST_F(LeaderboardTest, AroundPlayerCentresOnThePlayerAndStaysInsideTheBoard)
{
    std::vector<Player> players;
    for (int i = 0; i < 9; ++i) {
        // Values fall from 1000 to 920 in steps of 10, so player i stands at position i.
        players.push_back(Submit("r" + std::to_string(i), 1000 - i * 10));
    }
    // The window centres on the caller unless extra names another player through PlayFabId.
    auto positions = [&](const Player& caller, const nlohmann::json& extra) {
        nlohmann::json body = {{"StatisticName", "top_distance"}};
        body.update(extra);
        const Reply reply = Call("GetLeaderboardAroundPlayer", body, caller.ticket);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        std::vector<int> result;
        for (const auto& entry : reply.Data()["Leaderboard"]) {
            result.push_back(entry["Position"]);
        }
        return result;
    };
    // Three places around position 4 are 3, 4 and 5. At either end the window slides inward
    // instead of shrinking, so position 0 gives 0 to 2 and position 8 gives 6 to 8.
    EXPECT_EQ(positions(players[4], {{"MaxResultsCount", 3}}), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(positions(players[0], {{"MaxResultsCount", 3}}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(positions(players[8], {{"MaxResultsCount", 3}}), (std::vector<int>{6, 7, 8}));
    // The caller stands at 0 but asks about the player at 6, so the named player decides the
    // window.
    EXPECT_EQ(positions(players[0], {{"MaxResultsCount", 3}, {"PlayFabId", players[6].playFabId}}),
              (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(positions(players[2], nlohmann::json::object()).size(), 9u);

    // A player without a value sees the bottom of the board.
    const Player newcomer = Login("newcomer");
    EXPECT_EQ(positions(newcomer, {{"MaxResultsCount", 2}}), (std::vector<int>{7, 8}));

    const Reply unknown = Call("GetLeaderboardAroundPlayer",
                               {{"StatisticName", "top_distance"}, {"PlayFabId", "0000000000000000"}}, newcomer.ticket);
    EXPECT_EQ(unknown.Error(), "AccountNotFound");
}

TEST_F(LeaderboardTest, AnotherTitlesPlayersAreNotOnTheBoard)
{
    const Player mine = Submit("mine", 10);
    const Player theirs = Submit("theirs", 99, "OTHER");
    // Both titles use the same statistic name, yet each player is first on a board of one.
    EXPECT_EQ(Rows(Board(mine.ticket)), (std::vector<std::string>{mine.playFabId + "@0=10"}));
    EXPECT_EQ(Rows(Board(theirs.ticket)), (std::vector<std::string>{theirs.playFabId + "@0=99"}));
    const Reply around = Call("GetLeaderboardAroundPlayer",
                              {{"StatisticName", "top_distance"}, {"PlayFabId", theirs.playFabId}}, mine.ticket);
    // A player of another title gets the error used for an unknown id.
    EXPECT_EQ(around.Error(), "AccountNotFound");
}

// An account that no login reaches any more (its progress moved to another device, which unlinked
// the code and the old device id) can never be played again: it leaves every board at once, the
// places below it move up, and a session it still holds writes off the boards. Linking an id
// again brings it back.
TEST_F(LeaderboardTest, AnAccountNoLoginReachesLeavesEveryBoard)
{
    const Player moved = Submit("moved", 900);
    const Player second = Submit("second", 800);
    const Player third = Submit("third", 700);
    auto statistic = [&](const Player& player, const std::string& name, int value) {
        const Reply reply = Call("UpdatePlayerStatistics",
                                 {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}}, player.ticket);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
    };
    statistic(moved, "nation_NL", 900);
    statistic(second, "nation_NL", 100);
    // The window of two is as large as the board once moved has left, so around must then return
    // the same rows as the full board.
    auto around = [&](const Player& caller, const Player& whom) {
        return Rows(Call("GetLeaderboardAroundPlayer",
                         {{"StatisticName", "top_distance"}, {"PlayFabId", whom.playFabId}, {"MaxResultsCount", 2}},
                         caller.ticket));
    };
    auto nation = [&](const Player& caller) {
        return Rows(Call("GetLeaderboard", {{"StatisticName", "nation_NL"}}, caller.ticket));
    };
    // The account was made through a custom id. Linking a device gives it a second login, so the
    // two unlinks can be checked one at a time.
    ASSERT_EQ(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "old-phone"}}, moved.ticket).status, 200);

    // One login left: still on the boards.
    ASSERT_EQ(Call("UnlinkCustomID", nlohmann::json::object(), moved.ticket).status, 200);
    EXPECT_EQ(Rows(Board(second.ticket)).front(), moved.playFabId + "@0=900");

    ASSERT_EQ(Call("UnlinkAndroidDeviceID", nlohmann::json::object(), moved.ticket).status, 200);
    // second rises from position 1 to 0 and third from 2 to 1, so positions are counted without
    // the hidden account and no gap remains.
    const std::vector<std::string> without{second.playFabId + "@0=800", third.playFabId + "@1=700"};
    EXPECT_EQ(Rows(Board(second.ticket)), without);
    EXPECT_EQ(nation(second), (std::vector<std::string>{second.playFabId + "@0=100"}));
    EXPECT_EQ(around(second, third), without);
    // Its own statistics still answer; on a board it stands nowhere, so around it is the bottom.
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), moved.ticket).Data()["Statistics"].size(), 2u);
    EXPECT_EQ(around(second, moved), without);

    // The session the old device still holds writes a new best and a new board: neither shows.
    statistic(moved, "top_distance", 950);
    // This board gets its first value while the account is off the boards, so it has to look empty
    // to others.
    statistic(moved, "daily_2027_01_02", 10);
    EXPECT_EQ(Rows(Board(second.ticket)), without);
    EXPECT_TRUE(Rows(Call("GetLeaderboard", {{"StatisticName", "daily_2027_01_02"}}, second.ticket)).empty());

    ASSERT_EQ(Call("LinkCustomID", {{"CustomId", "back-again"}}, moved.ticket).status, 200);
    // 950 and not 900 comes back, so the write made while the account was hidden was kept.
    EXPECT_EQ(Rows(Board(second.ticket)).front(), moved.playFabId + "@0=950");
    EXPECT_EQ(nation(second).size(), 2u);
    // The daily board had no visible row before. It shows one now, although nothing was written
    // after the link.
    EXPECT_EQ(Rows(Call("GetLeaderboard", {{"StatisticName", "daily_2027_01_02"}}, second.ticket)).size(), 1u);
}

} // namespace
} // namespace Backend::Testing
