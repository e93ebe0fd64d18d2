#include "backend/ServiceLog.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "backend/TimeText.h"

namespace Backend {

namespace {

constexpr std::string_view kServicePrefix = "Backend";
constexpr std::size_t kLongestPlainHex = 31;
constexpr std::string_view kMask = "***";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool EndsToken(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '"' || c == '\''; }

// "scheme://user:secret@host" -> "scheme://user:***@host".
std::string MaskUrlPasswords(std::string line)
{
    for (std::size_t scheme = line.find("://"); scheme != std::string::npos; scheme = line.find("://", scheme + 3)) {
        const std::size_t start = scheme + 3;
        std::size_t end = start;
        while (end < line.size() && !EndsToken(line[end]) && line[end] != '/') ++end;
        const std::size_t at = line.rfind('@', end == start ? start : end - 1);
        if (at == std::string::npos || at < start || at >= end) continue;
        const std::size_t colon = line.find(':', start);
        if (colon == std::string::npos || colon > at) continue;
        line.replace(colon + 1, at - colon - 1, kMask);
    }
    return line;
}

// "password=secret" (a libpq setting) -> "password=***".
std::string MaskPasswordSettings(std::string line)
{
    constexpr std::string_view kKey = "password=";
    for (std::size_t key = line.find(kKey); key != std::string::npos; key = line.find(kKey, key + kKey.size())) {
        const std::size_t start = key + kKey.size();
        std::size_t end = start;
        while (end < line.size() && !EndsToken(line[end]) && line[end] != '&') ++end;
        line.replace(start, end - start, kMask);
    }
    return line;
}

// Runs of hexadecimal digits as long as a session ticket's.
std::string MaskLongHex(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = i;
        while (end < line.size() && IsHex(line[end])) ++end;
        if (end - i > kLongestPlainHex) {
            out += kMask;
        } else {
            out.append(line, i, end - i);
        }
        if (end == i) {
            out += line[i];
            ++end;
        }
        i = end;
    }
    return out;
}

} // namespace

ServiceLog::ServiceLog(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes)
{
    {
        std::lock_guard lock(mutex_);
        if (!Open()) return;
    }
    sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view message) { Append(level, message); });
}

ServiceLog::~ServiceLog()
{
    if (sink_ >= 0) Engine::Log::RemoveSink(sink_);
}

bool ServiceLog::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return file_.is_open() && !failed_;
}

std::string ServiceLog::Redact(std::string_view line)
{
    return MaskLongHex(MaskPasswordSettings(MaskUrlPasswords(std::string(line))));
}

bool ServiceLog::Open()
{
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) {
        failed_ = true;
        // Not through the log: its sinks may be the caller.
        std::fprintf(stderr,
                     "[warning] Backend: cannot open the log file %s; the service logs to standard error only\n",
                     path_.string().c_str());
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : size;
    return true;
}

void ServiceLog::Rotate()
{
    file_.close();
    std::error_code error;
    std::filesystem::path older = path_;
    older += ".1";
    std::filesystem::rename(path_, older, error);
    if (error) std::filesystem::remove(path_, error);
    size_ = 0;
    if (!Open()) return;
}

void ServiceLog::Append(Engine::LogLevel level, std::string_view message)
{
    if (!message.starts_with(kServicePrefix)) return;
    const std::string line = TimeText::Iso8601(std::chrono::system_clock::now()) + " [" +
                             std::string(Engine::Log::LevelName(level)) + "] " + Redact(message) + "\n";
    std::lock_guard lock(mutex_);
    if (failed_) return;
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        Rotate();
        if (failed_) return;
    }
    file_ << line;
    file_.flush();
    size_ += line.size();
    if (!file_) {
        failed_ = true;
        std::fprintf(stderr,
                     "[warning] Backend: cannot write the log file %s; the service logs to standard error only\n",
                     path_.string().c_str());
    }
}

} // namespace Backend
