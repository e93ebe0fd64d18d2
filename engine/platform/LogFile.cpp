/*
 * Sends log lines to one file per run. The constructor first shifts the earlier runs' files, then
 * opens a fresh one and registers a sink; the destructor removes the sink and closes the stream.
 * The stream and its mutex live in a block that the sink's lambda co-owns, so a line still being
 * written on another thread during destruction meets a null file, not freed memory.
 */
#include "engine/platform/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

struct LogFile::Output {
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    std::mutex mutex;
    std::unique_ptr<std::FILE, Closer> file;

    void Write(LogLevel level, std::string_view message)
    {
        char stamp[32] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        const std::string_view levelName = Log::LevelName(level);
        std::lock_guard lock(mutex);
        // A sink call that overlaps the destructor can get the mutex after the file was closed.
        if (!file) return;
        std::fprintf(file.get(), "%s [%.*s] %.*s\n", stamp, static_cast<int>(levelName.size()), levelName.data(),
                     static_cast<int>(message.size()), message.data());
        std::fflush(file.get());
    }
};

std::filesystem::path LogFile::RunFile(const std::filesystem::path& dataFolder, int age)
{
    if (age <= 0) return dataFolder / FileName;
    return dataFolder / ("kickgame." + std::to_string(age) + ".log");
}

void LogFile::ShiftEarlierRuns(const std::filesystem::path& dataFolder)
{
    std::error_code error;
    std::filesystem::remove(RunFile(dataFolder, KeptRuns - 1), error);
    // Runs from oldest to newest so that each rename lands on a vacated name: with KeptRuns at 5,
    // file 4 is removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and 0 becomes 1.
    for (int age = KeptRuns - 2; age >= 0; --age) {
        const std::filesystem::path from = RunFile(dataFolder, age);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, RunFile(dataFolder, age + 1), error);
        if (error) Log::Warning("Log file: cannot keep \"" + from.string() + "\": " + error.message());
    }
}

LogFile::LogFile(const std::filesystem::path& dataFolder)
    : path_(RunFile(dataFolder, 0)), output_(std::make_shared<Output>())
{
    ShiftEarlierRuns(dataFolder);
    // "w" truncates, so the shift has to come first; "e" keeps child processes from inheriting the
    // descriptor.
    output_->file.reset(std::fopen(path_.c_str(), "we"));
    if (!output_->file) {
        Log::Warning("Log file: cannot write \"" + path_.string() + "\": " + std::strerror(errno) +
                     "; logging to the console only");
        return;
    }
    sinkId_ =
        Log::AddSink([output = output_](LogLevel level, std::string_view message) { output->Write(level, message); });
}

LogFile::~LogFile()
{
    if (sinkId_ != 0) Log::RemoveSink(sinkId_);
    std::lock_guard lock(output_->mutex);
    output_->file.reset();
}

bool LogFile::IsOpen() const
{
    std::lock_guard lock(output_->mutex);
    return output_->file != nullptr;
}

} // namespace Engine
