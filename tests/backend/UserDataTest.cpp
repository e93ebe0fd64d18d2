#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

class UserDataTest : public BackendFixture {
protected:
    void SetUp() override
    {
        StartService();
        player = Login("data-player");
    }

    Reply Update(const nlohmann::json& body) { return Call("UpdateUserData", body, player.ticket); }
    Reply Get(const nlohmann::json& body = nlohmann::json::object())
    {
        return Call("GetUserData", body, player.ticket);
    }

    // key -> value of the player's own data.
    std::map<std::string, std::string> Values()
    {
        const Reply reply = Get();
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        std::map<std::string, std::string> values;
        for (const auto& [key, entry] : reply.Data()["Data"].items()) {
            values[key] = entry["Value"];
        }
        return values;
    }

    Player player;
};

TEST_F(UserDataTest, WritesReadBackWithPermissionTimeAndVersion)
{
    const Reply written = Update({{"Data", {{"currency_soft", "1500"}, {"unlocked_clothing", "1000000000000000"}}}});
    ASSERT_EQ(written.status, 200) << written.body.dump();
    EXPECT_EQ(written.Data()["DataVersion"], 1);

    const Reply read = Get();
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.Data()["DataVersion"], 1);
    const auto& soft = read.Data()["Data"]["currency_soft"];
    EXPECT_EQ(soft["Value"], "1500");
    EXPECT_EQ(soft["Permission"], "Private");
    EXPECT_EQ(soft["LastUpdated"], "2024-03-01T12:00:00.000Z");
    EXPECT_EQ(read.Data()["Data"]["unlocked_clothing"]["Value"], "1000000000000000");
}

TEST_F(UserDataTest, NullValuesAndKeysToRemoveDeleteKeys)
{
    ASSERT_EQ(Update({{"Data", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", ""}}}}).status, 200);
    const Reply removed = Update({{"Data", {{"a", nullptr}, {"e", "5"}}}, {"KeysToRemove", {"b", "missing"}}});
    ASSERT_EQ(removed.status, 200) << removed.body.dump();
    EXPECT_EQ(removed.Data()["DataVersion"], 2);
    EXPECT_EQ(Values(), (std::map<std::string, std::string>{{"c", "3"}, {"d", ""}, {"e", "5"}}));
}

TEST_F(UserDataTest, KeysSelectWhatIsRead)
{
    ASSERT_EQ(Update({{"Data", {{"a", "1"}, {"b", "2"}}}}).status, 200);
    const Reply read = Get({{"Keys", {"b", "zzz"}}});
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.Data()["Data"].size(), 1u);
    EXPECT_EQ(read.Data()["Data"]["b"]["Value"], "2");
}

TEST_F(UserDataTest, PermissionIsKeptPerKeyAndRewrittenWithTheValue)
{
    ASSERT_EQ(Update({{"Data", {{"card", "front"}}}, {"Permission", "Public"}}).status, 200);
    ASSERT_EQ(Update({{"Data", {{"secret", "x"}}}}).status, 200);
    Reply read = Get();
    EXPECT_EQ(read.Data()["Data"]["card"]["Permission"], "Public");
    EXPECT_EQ(read.Data()["Data"]["secret"]["Permission"], "Private");

    ASSERT_EQ(Update({{"Data", {{"card", "back"}}}, {"Permission", "Private"}}).status, 200);
    read = Get();
    EXPECT_EQ(read.Data()["Data"]["card"]["Permission"], "Private");
    EXPECT_EQ(read.Data()["Data"]["card"]["Value"], "back");
}

TEST_F(UserDataTest, AFreshPlayerHasNoDataAtVersionZero)
{
    const Reply read = Get();
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.Data()["Data"], nlohmann::json::object());
    EXPECT_EQ(read.Data()["DataVersion"], 0);
}

TEST_F(UserDataTest, BadInputIsInvalidParamsAndWritesNothing)
{
    struct Case {
        nlohmann::json body;
        std::string field;
    };
    nlohmann::json tooMany = nlohmann::json::object();
    for (std::size_t i = 0; i <= options.maxKeysPerRequest; ++i) {
        tooMany["k" + std::to_string(i)] = "v";
    }
    const std::vector<Case> cases = {
        {{{"Data", "text"}}, "Data"},
        {{{"Data", {{"a", 5}}}}, "Data.a"},
        {{{"Data", {{"a", {{"nested", "x"}}}}}}, "Data.a"},
        {{{"Data", {{"", "x"}}}}, "Data"},
        {{{"Data", {{std::string(129, 'k'), "x"}}}}, "Data"},
        {{{"Data", {{"a", std::string(options.maxValueBytes + 1, 'v')}}}}, "Data.a"},
        {{{"Data", tooMany}}, "Data"},
        {{{"Data", {{"a", "1"}}}, {"KeysToRemove", "a"}}, "KeysToRemove"},
        {{{"Data", {{"a", "1"}}}, {"KeysToRemove", {3}}}, "KeysToRemove[0]"},
        {{{"Data", {{"a", "1"}}}, {"Permission", "public"}}, "Permission"},
        {{{"Data", {{"a", "1"}}}, {"Permission", true}}, "Permission"},
    };
    for (const Case& c : cases) {
        const Reply reply = Update(c.body);
        EXPECT_EQ(reply.status, 400) << c.body.dump();
        EXPECT_EQ(reply.Error(), "InvalidParams") << c.body.dump();
        EXPECT_FALSE(reply.Details(c.field).empty()) << c.body.dump() << " -> " << reply.body.dump();
    }
    EXPECT_TRUE(Values().empty());
    EXPECT_EQ(Get().Data()["DataVersion"], 0);

    const Reply keys = Get({{"Keys", "a"}});
    EXPECT_EQ(keys.Error(), "InvalidParams");
    EXPECT_FALSE(keys.Details("Keys").empty());
}

TEST_F(UserDataTest, AValueAtTheSizeLimitIsKeptWhole)
{
    const std::string largest(options.maxValueBytes, 'v');
    ASSERT_EQ(Update({{"Data", {{"big", largest}}}}).status, 200);
    EXPECT_EQ(Values().at("big"), largest);
}

} // namespace
} // namespace Backend::Testing
