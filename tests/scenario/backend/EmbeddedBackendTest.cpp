// The real game on a fresh data folder, headless, with no title id configured: it starts the local
// backend in its own process, logs in, and keeps the same backend player across starts and across
// a reinstall (the preferences store wiped, the device the same).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"
#include "engine/platform/DeviceId.h"

namespace fs = std::filesystem;

namespace {

struct Start {
    int exitCode = -1;
    std::string log;
    nlohmann::json service; // the PlayFabService component of the dump
    nlohmann::json profile;
};

class EmbeddedBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("kickgame-backend-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        // Headless frames run faster than the clock, so the script waits a long game time for the
        // login to answer; the dump shows its outcome.
        std::ofstream(root_ / "start.script") << "wait 60\ndump object PlayFabService\ndump profile\nquit\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    Start Run() const
    {
        const fs::path out = root_ / "stdout.txt";
        const fs::path err = root_ / "stderr.txt";
        const std::string command = std::string("'") + KICKGAME_PATH + "' --headless --data-dir '" +
                                    (root_ / "data").string() + "' --script '" + (root_ / "start.script").string() +
                                    "' >'" + out.string() + "' 2>'" + err.string() + "'";
        Start start;
        const int status = std::system(command.c_str());
        start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        start.log = Slurp(err);
        std::istringstream lines(Slurp(out));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
            if (!dump.is_object()) continue;
            if (dump.value("name", "") == "PlayFabService")
                for (const auto& component : dump["components"])
                    if (component.value("type", "") == "PlayFabService") start.service = component;
            if (dump.contains("Inventory")) start.profile = dump;
        }
        return start;
    }

    static std::string Slurp(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // While the game is not running: what an earlier install left in this device's backend account.
    void SeedBackendAccount(const std::string& softCurrency, int topDistance) const
    {
        Backend::LocalBackendService service;
        Backend::BackendOptions options;
        options.databasePath = (root_ / "data" / "backend.db").string();
        options.titleId = "LOCAL";
        ASSERT_GT(service.Start(options), 0);
        httplib::Client client("127.0.0.1", service.Port());
        const std::string deviceId = Engine::DeviceId(root_ / "data").Value();
        auto login =
            client.Post("/Client/LoginWithCustomID",
                        nlohmann::json{{"TitleId", "LOCAL"}, {"CustomId", deviceId}, {"CreateAccount", false}}.dump(),
                        "application/json");
        ASSERT_TRUE(login && login->status == 200);
        const httplib::Headers ticket{{"X-Authorization", nlohmann::json::parse(login->body)["data"]["SessionTicket"]}};
        auto data = client.Post("/Client/UpdateUserData", ticket,
                                nlohmann::json{{"Data", {{"currency_soft", softCurrency}}}}.dump(), "application/json");
        ASSERT_TRUE(data && data->status == 200);
        auto statistics = client.Post(
            "/Client/UpdatePlayerStatistics", ticket,
            nlohmann::json{{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", topDistance}}}}}.dump(),
            "application/json");
        ASSERT_TRUE(statistics && statistics->status == 200);
        service.Stop();
    }

    void WipePreferences() const
    {
        for (const auto& entry : fs::directory_iterator(root_ / "data"))
            if (entry.path().filename().string().starts_with("preferences.db")) fs::remove(entry.path());
    }

    fs::path root_;
};

TEST_F(EmbeddedBackend, AFreshDataFolderLogsInAndKeepsItsPlayerAcrossStartsAndAReinstall)
{
    const Start first = Run();
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_TRUE(first.service.is_object()) << first.log;
    EXPECT_EQ(first.service["authenticated"], true) << first.log;
    const std::string playerId = first.service.value("playerId", "");
    EXPECT_FALSE(playerId.empty());
    EXPECT_TRUE(fs::exists(root_ / "data" / "backend.db"));
    EXPECT_EQ(first.log.find("[error] /Client/"), std::string::npos) << first.log;

    const Start second = Run();
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(second.service["authenticated"], true) << second.log;
    EXPECT_EQ(second.service.value("playerId", ""), playerId);

    // A reinstall: the local store is gone, the backend account holds the earlier progress.
    SeedBackendAccount("777", 4321);
    WipePreferences();
    const Start reinstalled = Run();
    ASSERT_EQ(reinstalled.exitCode, 0) << reinstalled.log;
    EXPECT_EQ(reinstalled.service["authenticated"], true) << reinstalled.log;
    EXPECT_EQ(reinstalled.service.value("playerId", ""), playerId);
    // The merge is decided once the connect routine's 5 s of game time are over. A headless run
    // gets there in a few milliseconds, so on a busy machine the login can answer too late for it;
    // then the new profile is simply kept.
    if (reinstalled.log.find("Playfab: UserAuthenticated(True)") != std::string::npos) {
        EXPECT_EQ(reinstalled.profile["Inventory"]["SoftCurrency"], 777) << reinstalled.profile.dump();
        EXPECT_EQ(reinstalled.profile["Statistics"]["TopDistance"], 4321) << reinstalled.profile.dump();
    } else {
        EXPECT_NE(reinstalled.log.find("Playfab: UserAuthenticated(False)"), std::string::npos) << reinstalled.log;
        EXPECT_EQ(reinstalled.profile["Inventory"]["SoftCurrency"], 0) << reinstalled.profile.dump();
    }
}

} // namespace
