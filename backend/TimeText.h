#pragma once
// Wall-clock times as the wire shows them ("2024-05-01T09:30:00.250Z", UTC) and as the database
// orders them (milliseconds since 1970).
#include <chrono>
#include <cstdint>
#include <string>

namespace Backend {

class TimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static std::string Iso8601(TimePoint time);
    static std::int64_t UnixMillis(TimePoint time);
};

} // namespace Backend
