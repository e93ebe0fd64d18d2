#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

class StatisticsTest : public BackendFixture {
protected:
    void SetUp() override
    {
        StartService();
        player = Login("statistics-player");
    }

    Reply Update(const nlohmann::json& statistics)
    {
        return Call("UpdatePlayerStatistics", {{"Statistics", statistics}}, player.ticket);
    }

    // name -> value of the player's statistics.
    std::map<std::string, int> Values(const nlohmann::json& request = nlohmann::json::object())
    {
        const Reply reply = Call("GetPlayerStatistics", request, player.ticket);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        std::map<std::string, int> values;
        for (const auto& statistic : reply.Data()["Statistics"]) {
            values[statistic["StatisticName"]] = statistic["Value"];
        }
        return values;
    }

    Player player;
};

TEST_F(StatisticsTest, UpdatesReplaceValuesAndGetReadsThemBack)
{
    const Reply first = Update(
        {{{"StatisticName", "top_distance"}, {"Value", 1200}}, {{"StatisticName", "level_power"}, {"Value", 3}}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.Data(), nlohmann::json::object());
    ASSERT_EQ(Update({{{"StatisticName", "top_distance"}, {"Value", 900}}}).status, 200);

    EXPECT_EQ(Values(), (std::map<std::string, int>{{"level_power", 3}, {"top_distance", 900}}));
    EXPECT_EQ(Values({{"StatisticNames", {"top_distance", "unknown"}}}),
              (std::map<std::string, int>{{"top_distance", 900}}));
}

TEST_F(StatisticsTest, AFreshPlayerHasNoStatistics)
{
    const Reply reply = Call("GetPlayerStatistics", nlohmann::json::object(), player.ticket);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Data()["Statistics"], nlohmann::json::array());
}

TEST_F(StatisticsTest, VersionsStayAtZeroAndAStaleVersionWritesNothing)
{
    ASSERT_EQ(Update({{{"StatisticName", "top_speed"}, {"Value", 10}}}).status, 200);
    ASSERT_EQ(Update({{{"StatisticName", "top_speed"}, {"Value", 11}, {"Version", 0}}}).status, 200);
    const Reply read = Call("GetPlayerStatistics", nlohmann::json::object(), player.ticket);
    EXPECT_EQ(read.Data()["Statistics"][0]["Version"], 0);

    const Reply stale = Update({{{"StatisticName", "top_height"}, {"Value", 5}},
                                {{"StatisticName", "top_speed"}, {"Value", 99}, {"Version", 3}}});
    EXPECT_EQ(stale.Error(), "InvalidParams");
    EXPECT_FALSE(stale.Details("Statistics[1].Version").empty()) << stale.body.dump();
    EXPECT_EQ(Values(), (std::map<std::string, int>{{"top_speed", 11}}));
}

TEST_F(StatisticsTest, ValuesAreSigned32BitIntegers)
{
    ASSERT_EQ(Update({{{"StatisticName", "max"}, {"Value", 2147483647}},
                      {{"StatisticName", "min"}, {"Value", -2147483647 - 1}}})
                  .status,
              200);
    EXPECT_EQ(Values(), (std::map<std::string, int>{{"max", 2147483647}, {"min", -2147483647 - 1}}));

    struct Case {
        nlohmann::json statistics;
        std::string field;
    };
    const std::vector<Case> cases = {
        {{{{"StatisticName", "s"}, {"Value", 2147483648LL}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "s"}, {"Value", -2147483649LL}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "s"}, {"Value", 18446744073709551615ULL}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "s"}, {"Value", 1.5}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "s"}, {"Value", "12"}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "s"}}}, "Statistics[0].Value"},
        {{{{"StatisticName", "ok"}, {"Value", 1}}, {{"StatisticName", 7}, {"Value", 1}}},
         "Statistics[1].StatisticName"},
        {{{{"StatisticName", ""}, {"Value", 1}}}, "Statistics[0].StatisticName"},
        {{{{"StatisticName", std::string(129, 'n')}, {"Value", 1}}}, "Statistics[0].StatisticName"},
        {nlohmann::json::array({"not an object"}), "Statistics[0]"},
        {nlohmann::json("not an array"), "Statistics"},
        {nlohmann::json::array(), "Statistics"},
    };
    for (const Case& c : cases) {
        const Reply reply = Update(c.statistics);
        EXPECT_EQ(reply.status, 400) << c.statistics.dump();
        EXPECT_EQ(reply.Error(), "InvalidParams") << c.statistics.dump();
        EXPECT_FALSE(reply.Details(c.field).empty()) << c.statistics.dump() << " -> " << reply.body.dump();
    }
    // None of the refused updates wrote anything.
    EXPECT_EQ(Values().size(), 2u);
}

TEST_F(StatisticsTest, TooManyStatisticsInOneCallAreRefused)
{
    nlohmann::json statistics = nlohmann::json::array();
    for (std::size_t i = 0; i <= options.maxStatisticsPerRequest; ++i) {
        statistics.push_back({{"StatisticName", "s" + std::to_string(i)}, {"Value", 1}});
    }
    const Reply reply = Update(statistics);
    EXPECT_EQ(reply.Error(), "InvalidParams");
    EXPECT_FALSE(reply.Details("Statistics").empty());
    statistics.erase(statistics.size() - 1);
    EXPECT_EQ(Update(statistics).status, 200);
}

} // namespace
} // namespace Backend::Testing
