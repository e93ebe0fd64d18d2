/*
 * Keeps one JSON record in the preferences and changes it by reading, modifying and writing it
 * whole. Read turns whatever is stored into usable numbers, so TakeAttempt and OfferDistance can
 * work on its result directly, each carrying the other's field along. The stored date does the
 * daily reset: a record of another day reads as zeros and stays stored until the next write
 * replaces it.
 */
#include "game/daily/DailyAttempts.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"

namespace Code::Game::Daily {

DailyAttempts::Record DailyAttempts::Read(const Engine::PreferencesStore& store, const DailyDate& date)
{
    Record record;
    if (!store.HasKey(kPreferencesKey)) return record;
    // With exceptions off, malformed text parses to a discarded value, which is_object() below
    // rejects.
    const nlohmann::json document = nlohmann::json::parse(store.GetString(kPreferencesKey), nullptr, false);
    if (!document.is_object() || !document.contains("date") || !document["date"].is_string()) {
        Engine::Log::Warning(std::string("DailyAttempts: \"") + kPreferencesKey +
                             "\" is unreadable; read as no attempts");
        return record;
    }
    if (document["date"].get<std::string>() != date.Text()) return record;
    if (document.contains("attempts") && document["attempts"].is_number_integer())
        record.attempts = std::max(0, document["attempts"].get<int>());
    if (document.contains("best") && document["best"].is_number_integer())
        record.best = std::max<std::int32_t>(0, document["best"].get<std::int32_t>());
    return record;
}

bool DailyAttempts::TakeAttempt(Engine::PreferencesStore& store, const DailyDate& date, int attemptsPerDay)
{
    Record record = Read(store, date);
    // With 3 attempts per day, a stored 2 becomes 3 and is granted; the next call finds 3 and
    // refuses.
    if (record.attempts >= attemptsPerDay) return false;
    ++record.attempts;
    Write(store, date, record);
    return true;
}

bool DailyAttempts::OfferDistance(Engine::PreferencesStore& store, const DailyDate& date, std::int32_t distance)
{
    Record record = Read(store, date);
    // A fresh day's best is 0, so a distance of 0 is never kept.
    if (distance <= record.best) return false;
    record.best = distance;
    Write(store, date, record);
    return true;
}

void DailyAttempts::Write(Engine::PreferencesStore& store, const DailyDate& date, const Record& record)
{
    const nlohmann::json document = {{"date", date.Text()}, {"attempts", record.attempts}, {"best", record.best}};
    if (!store.SetString(kPreferencesKey, document.dump()))
        Engine::Log::Warning(std::string("DailyAttempts: \"") + kPreferencesKey + "\" could not be written");
}

} // namespace Code::Game::Daily
