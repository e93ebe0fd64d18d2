/*
 * Cuts a clock time to whole milliseconds and builds the text from that same number, so both forms
 * agree.
 */
#include "backend/TimeText.h"

#include <cstdio>
#include <ctime>

namespace Backend {

std::string TimeText::Iso8601(TimePoint time)
{
    const std::int64_t millis = UnixMillis(time);
    std::int64_t seconds = millis / 1000;
    std::int64_t fraction = millis % 1000;
    // Division truncates toward zero, so times before 1970 leave a negative remainder: -250 ms
    // gives 0 s and -250, corrected to -1 s and 750.
    if (fraction < 0) {
        fraction += 1000;
        seconds -= 1;
    }
    const auto whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(fraction));
    return text;
}

std::int64_t TimeText::UnixMillis(TimePoint time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

} // namespace Backend
