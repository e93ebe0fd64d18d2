// The service's log file: where it goes, what it holds, what it never holds, and its size cap.
#include <fstream>
#include <sstream>
#include <string>

#include "BackendFixture.h"
#include "backend/ServiceLog.h"
#include "backend/LocalBackendService.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace Backend::Testing {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServiceLogTest : public BackendFixture {
protected:
    std::filesystem::path LogPath() const { return DatabasePath().parent_path() / "kickbackend.log"; }
};

TEST_F(ServiceLogTest, TheServiceWritesItsLinesToALogFileInItsDataFolder)
{
    // On PostgreSQL there is no data folder: the file is named.
    if (OnPostgres()) options.logFile = LogPath().string();
    StartService();
    Engine::Log::Info("Game: a line of the game's own");
    const Player player = Login("logged");
    StopService();

    const std::string text = ReadText(LogPath());
    EXPECT_NE(text.find("[info] Backend: serving on 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] Backend: stopped\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Game:"), std::string::npos) << text;
    EXPECT_EQ(text.find(player.ticket), std::string::npos);
    // Each line starts with its UTC time.
    EXPECT_EQ(text.substr(4, 1) + text.substr(10, 1), "-T") << text;

    // A second start appends.
    StartService();
    StopService();
    const std::string again = ReadText(LogPath());
    EXPECT_TRUE(again.starts_with(text));
    EXPECT_GT(again.size(), text.size());
}

TEST_F(ServiceLogTest, OffWritesNoFile)
{
    options.logFile = "off";
    StartService();
    StopService();
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(ServiceLogTest, AConnectionPasswordNeverReachesTheFile)
{
    options.databasePath = "postgresql://kick:hunter2secret@127.0.0.1:1/none?password=hunter2secret";
    options.logFile = LogPath().string();
    LocalBackendService service;
    EXPECT_EQ(service.Start(options), 0);
    const std::string text = ReadText(LogPath());
    EXPECT_NE(text.find("Backend: cannot open the player database"), std::string::npos) << text;
    EXPECT_EQ(text.find("hunter2secret"), std::string::npos) << text;
}

TEST(ServiceLogRedactTest, SecretsAreMasked)
{
    const std::string ticket(64, 'a');
    const struct {
        std::string line;
        std::string logged;
    } cases[] = {
        {"Backend: no secret here, player 0123456789ABCDEF", "Backend: no secret here, player 0123456789ABCDEF"},
        {"Backend: request " + ticket + " (Login) answered 503", "Backend: request *** (Login) answered 503"},
        {"Backend: db postgresql://kick:pw@127.0.0.1:5432/kick down",
         "Backend: db postgresql://kick:***@127.0.0.1:5432/kick down"},
        {"Backend: db postgresql://kick@127.0.0.1/kick", "Backend: db postgresql://kick@127.0.0.1/kick"},
        {"Backend: host=x password=pw user=kick", "Backend: host=x password=*** user=kick"},
        {"Backend: url postgresql://h/kick?password=pw&sslmode=require",
         "Backend: url postgresql://h/kick?password=***&sslmode=require"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceLog::Redact(c.line), c.logged) << c.line;
}

TEST(ServiceLogRotationTest, PastItsCapTheFileMovesAsideSoTwoFilesHoldAtMostTwiceIt)
{
    TestSupport::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "kickbackend.log";
    constexpr std::uintmax_t kCap = 4096;
    {
        ServiceLog log(path, kCap);
        ASSERT_TRUE(log.IsOpen());
        for (int i = 0; i < 500; ++i) Engine::Log::Info("Backend: line " + std::to_string(i));
    }
    std::filesystem::path older = path;
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(path), kCap);
    EXPECT_LE(std::filesystem::file_size(older), kCap);
    EXPECT_NE(ReadText(path).find("Backend: line 499\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "kickbackend.log.2"));
}

TEST(ServiceLogRotationTest, AFolderThatCannotHoldTheFileLeavesTheServiceLoggingToStandardError)
{
    TestSupport::TempFolder folder;
    ServiceLog log(folder.Path() / "missing" / "kickbackend.log", 4096);
    EXPECT_FALSE(log.IsOpen());
    Engine::Log::Info("Backend: still going");
}

} // namespace
} // namespace Backend::Testing
