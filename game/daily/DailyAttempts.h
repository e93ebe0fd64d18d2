#pragma once
// The player's attempts at the kick of the day and the day's best, kept in the preferences under
// their own key ("_dailyKick": {"date", "attempts", "best"}), apart from the profile document. A
// record of another day counts as no attempts; an unreadable record is logged and read as none.
#include <cstdint>

#include "game/daily/DailyDate.h"

namespace Engine {
class PreferencesStore;
}

namespace Code::Game::Daily {

class DailyAttempts {
public:
    static constexpr const char* kPreferencesKey = "_dailyKick";

    struct Record {
        int attempts = 0;
        std::int32_t best = 0;
    };

    // The record of `date` (zero attempts when the stored one is of another day or missing).
    static Record Read(const Engine::PreferencesStore& store, const DailyDate& date);
    // Counts one attempt when one is left; false (nothing written) when the day's are used up.
    static bool TakeAttempt(Engine::PreferencesStore& store, const DailyDate& date, int attemptsPerDay);
    // Keeps `distance` as the day's best when it beats it; true when it did.
    static bool OfferDistance(Engine::PreferencesStore& store, const DailyDate& date, std::int32_t distance);

private:
    static void Write(Engine::PreferencesStore& store, const DailyDate& date, const Record& record);
};

} // namespace Code::Game::Daily
