/*
 * Installs a log sink for the object's lifetime and stores what arrives, so the text can be
 * searched or copied out. Logging threads may append while a reader looks, so each access to the
 * stored lines takes the mutex.
 */
#include "engine/core/LogCapture.h"

namespace Engine {

LogCapture::LogCapture()
{
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

// Takes no lock itself: Count locks the mutex, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, so a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace Engine
