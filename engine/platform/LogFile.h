#pragma once
// The game's log file: "kickgame.log" in the data folder. Opening it moves the earlier runs' files
// one place back (kickgame.log becomes kickgame.1.log, kickgame.1.log becomes kickgame.2.log...)
// and drops the oldest, so the last `KeptRuns` runs stay readable. While the LogFile lives, every
// log line from any thread is appended with the local time, and flushed at once so a crash keeps
// everything logged before it.
#include <filesystem>
#include <memory>

namespace Engine {

class LogFile {
public:
    static constexpr const char* FileName = "kickgame.log";
    static constexpr int KeptRuns = 5; // this run's file and four before it

    // Logs (to the console and the other sinks) and stays closed when the file cannot be opened.
    explicit LogFile(const std::filesystem::path& dataFolder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const;
    const std::filesystem::path& Path() const { return path_; }

    // The file of the run `age` runs back: 0 is kickgame.log, 1 is kickgame.1.log...
    static std::filesystem::path RunFile(const std::filesystem::path& dataFolder, int age);

private:
    struct Output;
    static void ShiftEarlierRuns(const std::filesystem::path& dataFolder);

    std::filesystem::path path_;
    std::shared_ptr<Output> output_; // shared with the sink, which may still run on another thread
    int sinkId_ = 0;
};

} // namespace Engine
