#pragma once
// A calendar day in UTC: the day of the kick of the day. Parsed from "YYYY-MM-DD" or taken from a
// clock reading in Unix seconds; its seed depends on the date's text alone, so every machine and
// every player gets the same one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Code::Game::Daily {

class DailyDate {
public:
    static constexpr std::int64_t kSecondsPerDay = 86400;

    DailyDate() = default;
    // nullopt unless the text is exactly "YYYY-MM-DD" and names a real day (years 1970..9999).
    static std::optional<DailyDate> Parse(std::string_view text);
    static DailyDate FromUnixSeconds(std::int64_t seconds);
    // The UTC day of the system clock.
    static DailyDate Today();
    static std::int64_t NowUnixSeconds();

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    std::string Text() const;          // "2026-12-24"
    std::string StatisticName() const; // "daily_2026_12_24"
    std::uint64_t Seed() const;
    // Seconds from `unixSeconds` to the next UTC midnight (1..86400).
    static std::int64_t SecondsToNextDay(std::int64_t unixSeconds);
    // "HH:MM:SS" of a count of seconds (clamped to 0..99 hours).
    static std::string Countdown(std::int64_t seconds);

    bool operator==(const DailyDate&) const = default;

private:
    DailyDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
};

} // namespace Code::Game::Daily
