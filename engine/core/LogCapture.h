/*
 * Holds its own copy of the log lines written during its lifetime, which logging threads append to
 * and readers query under one lock.
 */
#pragma once
// Collects log lines while it lives (tests and tools read them back).
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    // The installed sink keeps this object's address, so it must not be copied or moved.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
};

} // namespace Engine
