/*
 * Holds three ghosts (best, daily, leader) and a separate copy of the one being raced. Stored or
 * fetched text enters through GhostPath::Decode, BeginKick copies the chosen ghost into
 * racing_path_, and Offer replaces a kept ghost and has Keep write it out. Because the race runs
 * on the copy, replacing a kept ghost does not disturb it. fieldFingerprint must be set before
 * OnStart, which checks the stored best against it.
 */
#include "game/ghost/GhostKeeper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "game/backend/PlayFabService.h"
#include "game/core/Platform.h"
#include "game/daily/DailyKick.h"
#include "game/ghost/FieldFingerprint.h"

namespace Code::Game::Ghost {

namespace {

// Hashes the day's field as JSON text on top of the base fingerprint. The date is removed first,
// so two days with the same field share a fingerprint, and callers compare the date separately.
// The ordered JSON keeps the keys in the order Describe wrote them, which the hash depends on.
std::uint64_t DailyFieldOf(std::uint64_t base, Daily::DailyKick& daily)
{
    Daily::DailyField field = daily.Field();
    nlohmann::ordered_json described;
    field.Describe(described);
    described.erase("date");
    return FieldFingerprint::Mix(base, described.dump());
}

} // namespace

void GhostKeeper::OnCreate()
{
    Singleton::OnCreate();
    // BeginKick refuses a path larger than this capacity, so without the reserve no ghost would be
    // raced.
    racing_path_.samples.reserve(GhostPath::kMaxSamples);
}

Engine::PreferencesStore* GhostKeeper::Store() const { return Platform::Preferences(GetScene()); }

std::uint64_t GhostKeeper::CurrentField() const
{
    if (Daily::DailyKick* daily = Daily::DailyKick::Running()) return DailyFieldOf(fieldFingerprint, *daily);
    return fieldFingerprint;
}

std::string GhostKeeper::CurrentDate() const
{
    if (Daily::DailyKick* daily = Daily::DailyKick::Running()) return daily->Today().Text();
    return {};
}

// Relies on Decode leaving `problem` empty on success and filling it on failure. The later checks
// overwrite the text, so when several fail the last one is logged. An empty `date` stands for the
// normal game, so a day's ghost is refused there.
std::optional<GhostPath> GhostKeeper::Accept(std::string_view text, std::string_view what, std::uint64_t field,
                                             std::string_view date) const
{
    std::string problem;
    std::optional<GhostPath> path = GhostPath::Decode(text, problem);
    if (path && path->field != field) problem = "it was kicked on another field";
    if (path && path->date != date) problem = "it is of another day (" + path->date + ")";
    if (path && path->Empty()) problem = "it holds no path";
    if (problem.empty()) return path;
    Engine::Log::Warning("Ghost: " + std::string(what) + " is dropped: " + problem);
    return std::nullopt;
}

std::optional<GhostPath> GhostKeeper::Read(const char* key, std::string_view what, std::uint64_t field,
                                           std::string_view date) const
{
    Engine::PreferencesStore* store = Store();
    if (!store || !store->HasKey(key)) return std::nullopt;
    std::optional<GhostPath> path = Accept(store->GetString(key), what, field, date);
    // The refused text is removed, so the same warning does not return at the next start.
    if (!path) store->DeleteKey(key);
    return path;
}

void GhostKeeper::OnStart()
{
    best_ = Read(kBestKey, "the best kick's ghost", fieldFingerprint, "");
    // The day's ghost is checked against the day's field when a kick of the day begins.
    if (Engine::PreferencesStore* store = Store(); store && store->HasKey(kDailyKey)) {
        std::string problem;
        daily_ = GhostPath::Decode(store->GetString(kDailyKey), problem);
        if (!daily_) {
            Engine::Log::Warning("Ghost: the day's ghost is dropped: " + problem);
            store->DeleteKey(kDailyKey);
        }
    }
}

bool GhostKeeper::SetLeader(std::string_view text)
{
    // Registered rather than Running: the leader's ghost arrives before the attempt has begun.
    Daily::DailyKick* daily = Daily::DailyKick::Registered();
    if (!daily) return false;
    const std::uint64_t field = DailyFieldOf(fieldFingerprint, *daily);
    // A refused text also clears a leader ghost accepted earlier.
    leader_ = Accept(text, "the day's leader's ghost", field, daily->Today().Text());
    return leader_.has_value();
}

void GhostKeeper::BeginKick()
{
    // Cleared first, so each early way out leaves Racing() null.
    racing_ = false;
    const GhostPath* chosen = nullptr;
    if (Daily::DailyKick* daily = Daily::DailyKick::Running()) {
        const std::uint64_t field = DailyFieldOf(fieldFingerprint, *daily);
        const std::string date = daily->Today().Text();
        if (daily_ && (daily_->field != field || daily_->date != date)) {
            Engine::Log::Info("Ghost: the kept day's ghost is not of " + date + "'s field; not raced");
            // Dropped from memory only; the stored copy stays until Offer writes a new one.
            daily_.reset();
        }
        // The date is compared again because the day may have changed since SetLeader accepted the
        // ghost.
        if (raceLeader_ && leader_ && leader_->date == date)
            chosen = &*leader_;
        else if (daily_)
            chosen = &*daily_;
    } else if (best_) {
        chosen = &*best_;
    }
    // A path that does not fit is not raced, since assigning it would allocate during the run.
    if (!chosen || chosen->samples.size() > racing_path_.samples.capacity()) return;
    // The date is not copied, so it must not be read through Racing().
    racing_path_.field = chosen->field;
    racing_path_.distance = chosen->distance;
    racing_path_.samples.assign(chosen->samples.begin(), chosen->samples.end());
    racing_ = true;
}

bool GhostKeeper::Offer(const GhostPath& path)
{
    if (path.Empty()) return false;
    if (!path.date.empty()) {
        // Distance counts only against a ghost of the same day and field; one from another day is
        // replaced even by a shorter kick. A tie keeps the old ghost.
        if (daily_ && daily_->date == path.date && daily_->field == path.field && daily_->distance >= path.distance)
            return false;
        daily_ = path;
        Keep(kDailyKey, kBackendDailyKey, true, path);
        return true;
    }
    if (best_ && best_->distance >= path.distance) return false;
    best_ = path;
    Keep(kBestKey, kBackendBestKey, false, path);
    return true;
}

// Store and backend get the same text, independently of each other: without a store the ghost is
// still pushed, and without a service it is still saved.
void GhostKeeper::Keep(const char* key, const char* backendKey, bool isPublic, const GhostPath& path)
{
    const std::string text = path.Encode();
    if (Engine::PreferencesStore* store = Store())
        store->SetString(key, text);
    else
        Engine::Log::Warning("Ghost: no preferences store; the new ghost lasts until the game quits");
    if (PlayFabService* service = PlayFabService::Registered()) service->PushUserDataKey(backendKey, text, isPublic);
}

void GhostKeeper::Describe(nlohmann::json& out) const
{
    out["best"] = best_ ? best_->distance : 0.0f;
    out["daily"] = daily_ ? daily_->distance : 0.0f;
    out["leader"] = leader_ ? leader_->distance : 0.0f;
    out["racing"] = racing_ ? racing_path_.distance : 0.0f;
    out["racingLeader"] = raceLeader_;
}

} // namespace Code::Game::Ghost
