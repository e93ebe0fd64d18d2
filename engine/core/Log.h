#pragma once
// The engine log: three levels, one line per message. Lines go to standard error and to any sink a
// test or tool installs (LogCapture). Safe to call from any thread; sinks run on the caller's thread.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Standard error echo; on by default, the headless tools turn it down to warnings.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);

    static std::string_view LevelName(LogLevel level);
};

} // namespace Engine
