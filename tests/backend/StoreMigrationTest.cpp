// Moving the players from a SQLite file to the store under test (and back) keeps every account,
// statistic and user-data key as it was, and the players log in to the same accounts afterwards.
#include <algorithm>

#include "backend/StoreMigration.h"

#include "BackendFixture.h"
#include "backend/BackendStore.h"

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

class StoreMigrationTest : public BackendFixture {
protected:
    std::string SourcePath() const { return (DatabasePath().parent_path() / "source.sqlite").string(); }

    std::vector<PlayerRecord> Export(BackendStore& store)
    {
        std::vector<PlayerRecord> players;
        store.ExportPlayers([&](const PlayerRecord& player) { players.push_back(player); });
        return players;
    }

    // A few players of two titles, with statistics, private and public keys and a removed key.
    void FillSource()
    {
        options.databasePath = SourcePath();
        StartService();
        for (int i = 0; i < 3; ++i) {
            const Player player = Login("mover-" + std::to_string(i), i == 2 ? "KICK1" : "KICK0");
            clock.Advance(250ms);
            ASSERT_EQ(Call("UpdatePlayerStatistics",
                           {{"Statistics",
                             {{{"StatisticName", "top_distance"}, {"Value", 1000 * (i + 1)}},
                              {{"StatisticName", "gems"}, {"Value", -i}}}}},
                           player.ticket)
                          .status,
                      200);
            ASSERT_EQ(Call("UpdateUserData",
                           {{"Data", {{"save", "{\"coins\":" + std::to_string(i) + "}"}, {"gone", "x"}}}},
                           player.ticket)
                          .status,
                      200);
            ASSERT_EQ(
                Call("UpdateUserData",
                     {{"Data", {{"card", "striker \u00e9"}}}, {"Permission", "Public"}, {"KeysToRemove", {"gone"}}},
                     player.ticket)
                    .status,
                200);
            if (i == 0) {
                // Its first id moved away for a code, and a phone joined it.
                ASSERT_EQ(Call("UnlinkCustomID", nlohmann::json::object(), player.ticket).status, 200);
                ASSERT_EQ(Call("LinkCustomID", {{"CustomId", "code-0"}}, player.ticket).status, 200);
                ASSERT_EQ(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "droid-0"}}, player.ticket).status, 200);
            }
        }
        StopService();
        options.databasePath = StoreLocation();
    }
};

TEST_F(StoreMigrationTest, EveryPlayerArrivesWholeAndTheRoundTripComparesEqual)
{
    FillSource();
    const auto source = BackendStore::Open("sqlite:" + SourcePath());
    const auto target = BackendStore::Open(StoreLocation());
    const MigrationCount count = StoreMigration::Copy(*source, *target);
    EXPECT_EQ(count.players, 3u);
    EXPECT_EQ(count.statistics, 6u);
    EXPECT_EQ(count.dataKeys, 6u);

    const std::vector<PlayerRecord> original = Export(*source);
    ASSERT_EQ(original.size(), 3u);
    EXPECT_EQ(Export(*target), original);
    const auto linked =
        std::find_if(original.begin(), original.end(), [](const PlayerRecord& p) { return !p.links.empty(); });
    ASSERT_NE(linked, original.end());
    EXPECT_EQ(linked->loginKind, "none");
    EXPECT_EQ(linked->links.size(), 2u);

    // And back into a fresh file: nothing changed on the way.
    const auto back = BackendStore::Open((DatabasePath().parent_path() / "back.sqlite").string());
    StoreMigration::Copy(*target, *back);
    EXPECT_EQ(Export(*back), original);

    // Running it again replaces rather than duplicates.
    StoreMigration::Copy(*source, *target);
    EXPECT_EQ(Export(*target), original);
}

TEST_F(StoreMigrationTest, MovedPlayersLogInToTheirAccountsAndKeepTheirPlaceOnTheBoard)
{
    FillSource();
    {
        const auto source = BackendStore::Open(SourcePath());
        const auto target = BackendStore::Open(StoreLocation());
        StoreMigration::Copy(*source, *target);
    }
    StartService();
    const Reply login =
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "mover-1"}, {"CreateAccount", false}});
    ASSERT_EQ(login.status, 200) << login.body.dump();
    EXPECT_FALSE(login.Data()["NewlyCreated"].get<bool>());
    const std::string ticket = login.Data()["SessionTicket"];
    const Reply data = Call("GetUserData", nlohmann::json::object(), ticket);
    EXPECT_EQ(data.Data()["Data"]["save"]["Value"], "{\"coins\":1}");
    EXPECT_EQ(data.Data()["Data"]["card"]["Permission"], "Public");
    EXPECT_FALSE(data.Data()["Data"].contains("gone"));
    EXPECT_EQ(data.Data()["DataVersion"], 2);
    const Reply board = Call("GetLeaderboard", {{"StatisticName", "top_distance"}}, ticket);
    ASSERT_EQ(board.Data()["Leaderboard"].size(), 2u);
    EXPECT_EQ(board.Data()["Leaderboard"][0]["StatValue"], 2000);
    EXPECT_EQ(board.Data()["Leaderboard"][0]["PlayFabId"], login.Data()["PlayFabId"]);

    // Linked ids lead to their accounts after the move too, and an unlinked one to none.
    const Reply byCode =
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "code-0"}, {"CreateAccount", false}});
    const Reply byPhone = Call("LoginWithAndroidDeviceID",
                               {{"TitleId", "KICK0"}, {"AndroidDeviceId", "droid-0"}, {"CreateAccount", false}});
    ASSERT_EQ(byCode.status, 200) << byCode.body.dump();
    EXPECT_EQ(byPhone.Data()["PlayFabId"], byCode.Data()["PlayFabId"]);
    EXPECT_EQ(
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "mover-0"}, {"CreateAccount", false}}).Error(),
        "AccountNotFound");
}

} // namespace
} // namespace Backend::Testing
