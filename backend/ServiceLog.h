#pragma once
// The service's log file: the service's own lines ("Backend: ..."), as they go to standard error,
// each after its UTC time, appended to one file. Past `maxBytes` the file becomes FILE.1 (replacing
// an older one) and a new one starts, so the two never hold much more than twice that. Secrets
// never reach it: the password of a connection URL ("postgresql://kick:***@...") or of a
// "password=" setting, and any run of 32 or more hexadecimal digits (a session ticket, even one a
// client sent where a request id goes) are masked before a line is written.
//
// Lines come from whichever thread logs them; a file that cannot be opened or written is reported
// once on standard error and the service goes on without it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Backend {

class ServiceLog {
public:
    static constexpr const char* kFileName = "kickbackend.log";
    static constexpr std::uintmax_t kDefaultMaxBytes = 8 * 1024 * 1024;

    ServiceLog(std::filesystem::path path, std::uintmax_t maxBytes);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    bool IsOpen() const;
    const std::filesystem::path& Path() const { return path_; }

    // The line with every secret in it masked.
    static std::string Redact(std::string_view line);

private:
    void Append(Engine::LogLevel level, std::string_view message);
    bool Open();
    void Rotate();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    mutable std::mutex mutex_;
    std::ofstream file_;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    int sink_ = -1;
};

} // namespace Backend
