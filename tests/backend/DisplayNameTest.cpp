// UpdateUserTitleDisplayName: which names are taken, that a ticket names only its own player, that
// the boards carry the name, and that it survives a restart of the service.
#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

class DisplayNameTest : public BackendFixture {
protected:
    void SetUp() override
    {
        options.rateLimitPerSecond = 0;
        StartService();
    }

    Reply Rename(const Player& player, const nlohmann::json& name)
    {
        return Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.ticket);
    }

    nlohmann::json BoardNames(const Player& reader)
    {
        const Reply board = Call("GetLeaderboard", {{"StatisticName", "top_distance"}}, reader.ticket);
        EXPECT_EQ(board.status, 200) << board.body.dump();
        nlohmann::json names = nlohmann::json::array();
        for (const auto& row : board.Data()["Leaderboard"]) names.push_back(row["DisplayName"]);
        return names;
    }

    void Best(const Player& player, int distance)
    {
        clock.Advance(std::chrono::milliseconds(10));
        ASSERT_EQ(Call("UpdatePlayerStatistics",
                       {{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", distance}}}}}, player.ticket)
                      .status,
                  200);
    }
};

TEST_F(DisplayNameTest, NamesOfThreeToTwentyFiveCharactersAreTaken)
{
    const Player player = Login("namer");
    // Names as they stand between the quotes of the request body, so broken UTF-8 reaches the service.
    struct Case {
        std::string wire;
        // "" when the name is taken.
        const char* error;
    };
    const std::string broken = "A\xc3\x28"
                               "da";
    const std::string overlong = "\xe0\x80\xaf"
                                 "ab";
    const Case cases[] = {
        {"Ada", ""},
        {"Zo\u00eb [NL]", ""},
        {std::string(25, 'x'), ""},
        {"\u65e5\u672c\u8a9e", ""}, // three characters of three bytes each
        {std::string(25, 'x') + "y", "InvalidParams"},
        {"Al", "InvalidParams"},
        {"", "InvalidParams"},
        {" Ada", "InvalidParams"},
        {"Ada ", "InvalidParams"},
        {"Ad\\u0009a", "InvalidParams"}, // a tab
        {"A\u2028da", "InvalidParams"},  // a line separator
        // Text that is not UTF-8 is not JSON: the body itself is refused.
        {"A\\ud800da", "InvalidRequest"}, // half a surrogate pair
        {broken, "InvalidRequest"},
        {overlong, "InvalidRequest"},
        {std::string(30, '\xe6'), "InvalidRequest"},
    };
    for (const Case& c : cases) {
        const Reply reply = CallRaw("UpdateUserTitleDisplayName", R"({"DisplayName":")" + c.wire + R"("})",
                                    {{"X-Authorization", player.ticket}});
        if (std::string(c.error).empty()) {
            EXPECT_EQ(reply.status, 200) << c.wire << ": " << reply.body.dump();
            EXPECT_EQ(reply.Data()["DisplayName"], nlohmann::json::parse("\"" + c.wire + "\"")) << c.wire;
            continue;
        }
        EXPECT_EQ(reply.status, 400) << c.wire;
        EXPECT_EQ(reply.Error(), c.error) << c.wire;
        if (std::string(c.error) == "InvalidParams") {
            EXPECT_FALSE(reply.Details("DisplayName").empty()) << c.wire;
        }
    }
    for (const nlohmann::json& wrong : {nlohmann::json(42), nlohmann::json::array({"Ada"}), nlohmann::json()}) {
        EXPECT_EQ(Rename(player, wrong).Error(), "InvalidParams") << wrong.dump();
    }
}

TEST_F(DisplayNameTest, TheBoardsCarryTheNameAndATicketNamesOnlyItsOwnPlayer)
{
    const Player ada = Login("ada");
    const Player bob = Login("bob");
    Best(ada, 900);
    Best(bob, 700);
    ASSERT_EQ(Rename(ada, "Ada [NL]").status, 200);
    // A PlayFabId in the request is not whom the call writes: bob renames himself only.
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Hacked"}, {"PlayFabId", ada.playFabId}}, bob.ticket)
                  .status,
              200);
    EXPECT_EQ(BoardNames(ada), (nlohmann::json{"Ada [NL]", "Hacked"}));

    const Reply around = Call("GetLeaderboardAroundPlayer", {{"StatisticName", "top_distance"}}, bob.ticket);
    ASSERT_EQ(around.status, 200);
    EXPECT_EQ(around.Data()["Leaderboard"][0]["DisplayName"], "Ada [NL]");

    // The name is the last one sent, and it is kept across a restart of the service.
    ASSERT_EQ(Rename(bob, "Bob [BE]").status, 200);
    StopService();
    StartService();
    const Player reader = Login("reader");
    EXPECT_EQ(BoardNames(reader), (nlohmann::json{"Ada [NL]", "Bob [BE]"}));
}

TEST_F(DisplayNameTest, RenamesCountAgainstTheTicketsCallRate)
{
    StopService();
    options.rateLimitPerSecond = 1;
    options.rateLimitBurst = 3;
    StartService();
    const Player player = Login("busy");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Rename(player, "Name" + std::to_string(i)).status, 200) << i;
    const Reply throttled = Rename(player, "Name3");
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.Error(), "APIClientRequestRateLimitExceeded");
}

} // namespace
} // namespace Backend::Testing
