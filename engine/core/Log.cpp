/*
 * Formats each message as one line for standard error and passes it on to the registered sinks.
 * The sinks and console settings share one process-wide state and one mutex, and that state is
 * built on first use. The console minimum filters standard error only; sinks get every level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message)
{
    auto& s = State();
    // Sinks are copied under the lock and called after it is released, so a sink may itself log or
    // add and remove sinks without deadlock. One removed meanwhile can still receive this message.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.console && level >= s.consoleMinimum) {
            // A string_view need not end in a null character, so the lengths are passed as
            // precisions.
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                         static_cast<int>(message.size()), message.data());
        }
        sinks.reserve(s.sinks.size());
        for (auto& entry : s.sinks) sinks.push_back(entry.second);
    }
    for (auto& sink : sinks) sink(level, message);
}

int Log::AddSink(Sink sink)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so a stale id removes nothing.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel minimum)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMinimum = minimum;
}

void Log::SetConsoleEnabled(bool enabled)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

std::string_view Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace Engine
