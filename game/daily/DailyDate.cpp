/*
 * Converts between clock readings, calendar dates and text, and derives the day's seed and
 * countdown. Dates are worked out in integer arithmetic on UTC seconds, without time zones. Parse
 * checks its input fully before building a date, while FromUnixSeconds computes one directly; Seed
 * then hashes what Text prints.
 */
#include "game/daily/DailyDate.h"

#include <chrono>
#include <cstdio>

namespace Code::Game::Daily {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

std::optional<DailyDate> DailyDate::Parse(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d)) return std::nullopt;
    // The month is checked before DaysInMonth runs, because it indexes its table with m - 1.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return DailyDate(y, m, d);
}

// Rounds down to whole days, so second -1 falls on 1969-12-31 rather than on day 0.
DailyDate DailyDate::FromUnixSeconds(std::int64_t seconds)
{
    // Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
    std::int64_t z = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay + 719468;
    // z counts days from 0000-03-01 and an era is 400 years, 146097 days. Years here start in
    // March, which puts the leap day at the end and keeps the month lengths regular.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March = 0. Second 0 gives z = 719468, era 4, doe 135080, yoe
    // 369, doy 306 and mp 10, hence day 1, month 1 and, with the January carry, year 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return DailyDate(y, m, d);
}

std::int64_t DailyDate::NowUnixSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DailyDate DailyDate::Today() { return FromUnixSeconds(NowUnixSeconds()); }

std::string DailyDate::Text() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year_, month_, day_);
    return text;
}

std::string DailyDate::StatisticName() const
{
    char text[24];
    std::snprintf(text, sizeof text, "daily_%04d_%02d_%02d", year_, month_, day_);
    return text;
}

std::uint64_t DailyDate::Seed() const
{
    // FNV-1a over the date's text, stirred: fixed arithmetic, the same on every machine.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    // Changing the format of Text() would change the seeds, and with them the fields drawn for the
    // days.
    for (char c : Text()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return SplitMix(hash);
}

std::int64_t DailyDate::SecondsToNextDay(std::int64_t unixSeconds)
{
    // The second modulo brings negative remainders into 0..86399: -1 becomes 86399, leaving 1
    // second. Exactly at midnight the answer is 86400, not 0.
    const std::int64_t intoDay = ((unixSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return kSecondsPerDay - intoDay;
}

std::string DailyDate::Countdown(std::int64_t seconds)
{
    if (seconds < 0) seconds = 0;
    if (seconds > 99 * 3600 + 3599) seconds = 99 * 3600 + 3599;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

} // namespace Code::Game::Daily
