#include "BackendFixture.h"
#include "engine/crypto/Crypto.h"

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

class SecurityTest : public BackendFixture {
protected:
    void SetUp() override { StartService(); }

    Reply WriteData(const Player& player, const nlohmann::json& data, const std::string& permission = "Private")
    {
        return Call("UpdateUserData", {{"Data", data}, {"Permission", permission}}, player.ticket);
    }
};

TEST_F(SecurityTest, AnotherPlayerSeesOnlyPublicKeys)
{
    const Player owner = Login("owner");
    const Player other = Login("other");
    ASSERT_EQ(WriteData(owner, {{"currency_soft", "999"}}).status, 200);
    ASSERT_EQ(WriteData(owner, {{"card", "gold"}}, "Public").status, 200);

    const Reply seen = Call("GetUserData", {{"PlayFabId", owner.playFabId}}, other.ticket);
    ASSERT_EQ(seen.status, 200) << seen.body.dump();
    EXPECT_EQ(seen.Data()["Data"].size(), 1u);
    EXPECT_EQ(seen.Data()["Data"]["card"]["Value"], "gold");

    const Reply asked =
        Call("GetUserData", {{"PlayFabId", owner.playFabId}, {"Keys", {"currency_soft"}}}, other.ticket);
    EXPECT_TRUE(asked.Data()["Data"].empty());

    const Reply own = Call("GetUserData", {{"PlayFabId", owner.playFabId}}, owner.ticket);
    EXPECT_EQ(own.Data()["Data"].size(), 2u);

    EXPECT_EQ(Call("GetUserData", {{"PlayFabId", "0123456789ABCDEF"}}, other.ticket).Error(), "AccountNotFound");
}

TEST_F(SecurityTest, ATicketWritesOnlyItsOwnPlayer)
{
    const Player victim = Login("victim");
    const Player attacker = Login("attacker");
    ASSERT_EQ(WriteData(victim, {{"currency_hard", "5"}}).status, 200);

    // Naming someone else in a write changes nothing of theirs.
    ASSERT_EQ(
        Call("UpdateUserData", {{"PlayFabId", victim.playFabId}, {"Data", {{"currency_hard", "0"}}}}, attacker.ticket)
            .status,
        200);
    ASSERT_EQ(
        Call("UpdatePlayerStatistics",
             {{"PlayFabId", victim.playFabId}, {"Statistics", {{{"StatisticName", "top_distance"}, {"Value", 1}}}}},
             attacker.ticket)
            .status,
        200);

    const Reply victimData = Call("GetUserData", nlohmann::json::object(), victim.ticket);
    EXPECT_EQ(victimData.Data()["Data"]["currency_hard"]["Value"], "5");
    EXPECT_TRUE(Call("GetPlayerStatistics", nlohmann::json::object(), victim.ticket).Data()["Statistics"].empty());
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), attacker.ticket).Data()["Data"]["currency_hard"]["Value"],
              "0");
}

TEST_F(SecurityTest, CallsWithoutAValidTicketAreNotAuthenticated)
{
    const Player player = Login("ticket-holder");
    std::string forged = player.ticket;
    forged.back() = forged.back() == '0' ? '1' : '0';
    for (const std::string& ticket : {std::string(), forged, std::string("garbage"), player.playFabId}) {
        for (const char* call : {"GetUserData", "UpdateUserData", "GetPlayerStatistics", "UpdatePlayerStatistics",
                                 "GetLeaderboard", "GetLeaderboardAroundPlayer", "UpdateUserTitleDisplayName"}) {
            const Reply reply = Call(call, nlohmann::json::object(), ticket);
            EXPECT_EQ(reply.status, 401) << call << " with '" << ticket << "'";
            EXPECT_EQ(reply.Error(), "NotAuthenticated");
            EXPECT_EQ(reply.body["errorCode"], 1074);
        }
    }
    // The older header spelling works as well.
    const Reply older = CallRaw("GetUserData", "{}", {{"X-Authentication", player.ticket}});
    EXPECT_EQ(older.status, 200) << older.body.dump();
}

TEST_F(SecurityTest, TicketsExpireAfterTheirLifetime)
{
    const Player player = Login("expiring");
    clock.Advance(24h - 1s);
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), player.ticket).status, 200);
    clock.Advance(1s);
    const Reply expired = Call("GetUserData", nlohmann::json::object(), player.ticket);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.Error(), "NotAuthenticated");
    // A new login hands out a working ticket for the same player.
    const Player again = Login("expiring");
    EXPECT_EQ(again.playFabId, player.playFabId);
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), again.ticket).status, 200);
}

TEST_F(SecurityTest, ExpiredSessionsLeaveTheDatabaseAsOthersLogIn)
{
    for (int i = 0; i < 3; ++i) {
        Login("idle-" + std::to_string(i));
    }
    clock.Advance(24h);
    // Nobody uses those tickets again; someone else's login clears them out.
    Login("newcomer");
    EXPECT_EQ(QueryStore("SELECT COUNT(*) FROM sessions").at(0).at(0), "1");
}

TEST_F(SecurityTest, TheTicketLifetimeIsASetting)
{
    StopService();
    options.ticketLifetime = 5min;
    StartService();
    const Player player = Login("short-lived");
    clock.Advance(5min - 1ms);
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), player.ticket).status, 200);
    clock.Advance(1ms);
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), player.ticket).Error(), "NotAuthenticated");
}

TEST_F(SecurityTest, TheDatabaseHoldsNoUsableTicket)
{
    const Player player = Login("stored");
    int rows = 0;
    for (const auto& row : QueryStore("SELECT ticket_digest FROM sessions")) {
        const std::string& stored = row.at(0);
        EXPECT_EQ(stored.find(player.ticket), std::string::npos);
        // Databases written by earlier builds hold the same lower-case digest, so their sessions
        // stay valid.
        EXPECT_TRUE(Engine::Crypto::IsHex(stored, 64, Engine::Crypto::HexCase::Lower)) << stored;
        EXPECT_EQ(stored, Engine::Crypto::Sha256Hex(player.ticket));
        ++rows;
    }
    EXPECT_EQ(rows, 1);
}

TEST_F(SecurityTest, ValuesThatLookLikeSqlAreStoredLiterally)
{
    const std::string injection = "x'); DROP TABLE accounts; --";
    const std::string quoted = "\" OR 1=1 -- '";
    const Player player = Login(injection);
    ASSERT_EQ(WriteData(player, {{injection, quoted}, {"plain", injection}}).status, 200);
    ASSERT_EQ(
        Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", injection}, {"Value", 7}}}}}, player.ticket)
            .status,
        200);

    const Reply data = Call("GetUserData", nlohmann::json::object(), player.ticket);
    EXPECT_EQ(data.Data()["Data"][injection]["Value"], quoted);
    EXPECT_EQ(data.Data()["Data"]["plain"]["Value"], injection);
    const Reply board = Call("GetLeaderboard", {{"StatisticName", injection}}, player.ticket);
    ASSERT_EQ(board.Data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(board.Data()["Leaderboard"][0]["StatValue"], 7);
    // The same odd id finds the same account, and other accounts still work.
    EXPECT_EQ(Login(injection).playFabId, player.playFabId);
    EXPECT_TRUE(Login("ordinary").newlyCreated);
}

TEST_F(SecurityTest, MalformedRequestsGetTheErrorEnvelope)
{
    const Player player = Login("malformed");
    const httplib::Headers auth = {{"X-Authorization", player.ticket}};
    struct Case {
        std::string call;
        std::string body;
        int status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"GetUserData", "not json", 400, "InvalidRequest"},
        {"GetUserData", "[1, 2]", 400, "InvalidRequest"},
        {"GetUserData", "", 400, "InvalidRequest"},
        {"NoSuchCall", "{}", 404, "InvalidRequest"},
        {"UpdateUserData", "{\"Data\": {\"k\": \"" + std::string(options.maxBodyBytes, 'v') + "\"}}", 413,
         "InvalidParams"},
    };
    for (const Case& c : cases) {
        const Reply reply = CallRaw(c.call, c.body, auth);
        EXPECT_EQ(reply.status, c.status) << c.call << " " << c.body.substr(0, 40);
        EXPECT_EQ(reply.body["code"], c.status);
        EXPECT_EQ(reply.Error(), c.error) << reply.body.dump();
        EXPECT_TRUE(reply.body["errorMessage"].is_string());
    }
    EXPECT_FALSE(
        CallRaw("UpdateUserData", "{\"Data\": {\"k\": \"" + std::string(options.maxBodyBytes, 'v') + "\"}}", auth)
            .Details("Body")
            .empty());
}

class RateLimitTest : public BackendFixture {
protected:
    void SetUp() override
    {
        options.rateLimitBurst = 5;
        options.rateLimitPerSecond = 0.5;
        StartService();
    }
};

TEST_F(RateLimitTest, ABurstBeyondTheLimitIsThrottledUntilTokensReturn)
{
    const Player busy = Login("busy");
    const Player calm = Login("calm");
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), busy.ticket).status, 200) << i;
    }
    const Reply throttled = Call("GetPlayerStatistics", nlohmann::json::object(), busy.ticket);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.Error(), "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(throttled.body["errorCode"], 1199);
    EXPECT_EQ(throttled.body["retryAfterSeconds"], 2);
    EXPECT_EQ(throttled.retryAfter, "2");

    // Each ticket has its own bucket.
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), calm.ticket).status, 200);

    clock.Advance(2s);
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), busy.ticket).status, 200);
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), busy.ticket).status, 429);
}

} // namespace
} // namespace Backend::Testing
