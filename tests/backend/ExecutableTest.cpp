/*
 * Runs the built server binary as a child process and checks what a shell or supervisor would see:
 * the first line on standard output, the exit code and the reaction to a signal. The tests build a
 * BackendProcess from an argument list, check Started, read FirstLine and then take the exit code
 * from Wait. That order matters, because FirstLine reads a stream that must exist and Wait gives
 * up the process id. The migrate test also runs the fixture's own service before and after the
 * child, first to fill the source file and then to read the copy.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BackendFixture.h"
#include "app/Version.h"

extern char** environ;

namespace Backend::Testing {
namespace {

// The real executable as its own process, with its standard output on a pipe.
class BackendProcess {
public:
    explicit BackendProcess(const std::vector<std::string>& arguments)
    {
        // If no pipe can be made the members keep their defaults, so Started() answers false and
        // the destructor has nothing to end or close.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions run in the child, in the order they were added, before the program starts:
        // its standard output becomes the write end, then it drops the read end.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        static char program[] = KICK_BINARY_DIR "/app/backend/kickbackend";
        // posix_spawn wants writable char pointers, so the arguments are copied. The copies must
        // stay alive and unmoved until the spawn call returns, as argv points into them.
        std::vector<std::string> copies(arguments);
        std::vector<char*> argv{program};
        for (std::string& copy : copies) {
            argv.push_back(copy.data());
        }
        argv.push_back(nullptr);
        // posix_spawn returns an error number and may leave the pid unspecified, hence the
        // explicit reset on failure.
        if (posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end. While it stayed open, a child that ended without
        // printing would never cause end of file, and FirstLine would block.
        close(pipeEnds[1]);
        output_ = fdopen(pipeEnds[0], "r");
    }

    ~BackendProcess()
    {
        // Reached with a live child when an ASSERT leaves a test early. Killing and then waiting
        // leaves neither a running server nor a zombie behind.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (output_ != nullptr) {
            fclose(output_);
        }
    }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    bool Started() const { return pid_ > 0 && output_ != nullptr; }

    // The first line the process prints; empty when it ends without one.
    std::string FirstLine()
    {
        // fgets keeps the newline and stops after 63 characters, so a longer line comes back cut.
        // The 56-character prefix the migrate test looks for still fits.
        char line[64] = {};
        return fgets(line, sizeof line, output_) != nullptr ? std::string(line) : std::string();
    }

    // Call this before Wait, which sets pid_ to -1; kill takes that value to mean every process
    // the caller may signal.
    void Signal(int signal) const { kill(pid_, signal); }

    // The exit code, or -1 when it did not exit normally.
    int Wait()
    {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, 0);
        // Forgetting the reaped pid keeps the destructor from signalling a number the system may
        // have given to another process.
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};

class ExecutableTest : public BackendFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ExecutableTest, ServesOnThePrintedPortAndExitsCleanlyOnASignal)
{
    BackendProcess process({"--port", "0", "--store", StoreLocation(), "--bind", "127.0.0.1", "--workers", "4",
                            "--keep-alive", "5", "--commit-window-us", "500", "--trust-proxy", "no"});
    ASSERT_TRUE(process.Started());
    // Blocks until the server prints its line, so the test needs no sleep before connecting. stoi
    // stops at the newline that FirstLine keeps.
    const int port = std::stoi(process.FirstLine());
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    const auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const auto login =
        client.Post("/Client/LoginWithCustomID", R"({"TitleId":"KICK0","CustomId":"process","CreateAccount":true})",
                    "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);

    process.Signal(GetParam());
    // A server that let the signal's default action end it would not have exited normally, and
    // Wait would give -1 instead of 0.
    EXPECT_EQ(process.Wait(), 0);
}

class MigrateCommandTest : public BackendFixture {};

TEST_F(MigrateCommandTest, CopiesAFileIntoTheStoreAndSaysHowMuch)
{
    const std::string source = (DatabasePath().parent_path() / "old.sqlite").string();
    // The service first runs on a separate SQLite file, so that the store the migration writes to
    // is not the one the player was made in.
    options.databasePath = source;
    StartService();
    const Player player = Login("moved");
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"a", "1"}, {"b", "2"}}}}, player.ticket).status, 200);
    StopService();

    BackendProcess migrate({"migrate", "--from", "sqlite:" + source, "--to", StoreLocation()});
    ASSERT_TRUE(migrate.Started());
    const std::string said = migrate.FirstLine();
    // One login, no statistics and the two keys a and b give these counts. rfind with position 0
    // can match at the start alone, so the rest of the line is free.
    EXPECT_EQ(said.rfind("migrated 1 players, 0 statistics, 2 user-data keys from ", 0), 0u) << said;
    EXPECT_EQ(migrate.Wait(), 0);

    options.databasePath = StoreLocation();
    StartService();
    // CreateAccount is left out, so this login succeeds only if the account itself was copied.
    const Reply login = Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "moved"}});
    ASSERT_EQ(login.status, 200) << login.body.dump();
    EXPECT_EQ(login.Data()["PlayFabId"], player.playFabId);
}

INSTANTIATE_TEST_SUITE_P(StopSignals, ExecutableTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& tested) { return tested.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

TEST(ExecutableArgumentsTest, UnknownOrIncompleteFlagsPrintUsageAndExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {{"--frobnicate"},
                                                         {"--port"},
                                                         {"--port", "http"},
                                                         {"--port", "70000"},
                                                         {"--db", ""},
                                                         {"extra"},
                                                         {"--workers", "0"},
                                                         {"--keep-alive", "-1"},
                                                         {"--commit-window-us", "soon"},
                                                         {"--trust-proxy", "maybe"}};
    for (const auto& arguments : cases) {
        BackendProcess process(arguments);
        ASSERT_TRUE(process.Started());
        // An empty result means the child closed its output without printing there, so a script
        // reading the port never mistakes the usage text for one.
        EXPECT_EQ(process.FirstLine(), "");
        EXPECT_EQ(process.Wait(), 2) << arguments[0];
    }
}

TEST(ExecutableArgumentsTest, HelpAndVersionAnswerOnStandardOutputAndExitZero)
{
    // --help has to win even after another valid flag, rather than starting a server on a free
    // port.
    BackendProcess help({"--port", "0", "--help"});
    ASSERT_TRUE(help.Started());
    EXPECT_EQ(help.FirstLine().rfind("usage: kickbackend [--port N]", 0), 0u);
    EXPECT_EQ(help.Wait(), 0);

    BackendProcess version({"--version"});
    ASSERT_TRUE(version.Started());
    EXPECT_EQ(version.FirstLine(), std::string("kickbackend ") + KICK_VERSION_TEXT + "\n");
    EXPECT_EQ(version.Wait(), 0);
}

} // namespace
} // namespace Backend::Testing
