#pragma once
// Keeps the ghosts: the path of the player's best kick ("_ghostBest") and of the best kick of the
// day ("_ghostDaily"), each under its own preferences key, and the day's leader's when the player
// chose to race it. A ghost made on another field (its fingerprint differs from this build's, or
// from the day's field) is dropped with a log line, never replayed. A new best path replaces the
// kept one and is mirrored to the backend as user data: "GhostBest" (private) and "GhostDaily"
// (public, so other players can race the day's top kick).
//
// Which ghost a kick races is decided at its first fixed step (BeginKick): a kick of the day races
// the leader when chosen, else the day's best; a normal kick races the best. The chosen path is
// copied into storage reserved at creation, so neither choosing nor replaying allocates during a
// run. Creation hook: registers the keeper and reserves; first-frame hook: reads both keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/Singleton.h"
#include "game/ghost/GhostPath.h"

namespace Engine {
class PreferencesStore;
}

namespace Code::Game::Ghost {

class GhostKeeper : public Base::Singleton<GhostKeeper> {
public:
    static constexpr const char* kBestKey = "_ghostBest";
    static constexpr const char* kDailyKey = "_ghostDaily";
    static constexpr const char* kBackendBestKey = "GhostBest";
    static constexpr const char* kBackendDailyKey = "GhostDaily";

    // Set by the scene assembly: the fingerprint of the field this build kicks on.
    std::uint64_t fieldFingerprint = 0;

    // The fingerprint of the field the next kick is made on (the day's laid on the built one
    // while a kick of the day is under way).
    std::uint64_t CurrentField() const;
    // The day a kick of the day counts for ("" in the normal game).
    std::string CurrentDate() const;

    const std::optional<GhostPath>& Best() const { return best_; }
    const std::optional<GhostPath>& Daily() const { return daily_; }
    const std::optional<GhostPath>& Leader() const { return leader_; }

    // A path read from outside (a preferences key, the backend): the path, or nothing with a log
    // line naming `what` and why it was refused (unreadable, another field, another day).
    std::optional<GhostPath> Accept(std::string_view text, std::string_view what, std::uint64_t field,
                                    std::string_view date) const;

    // The leader's ghost for today's kicks of the day (fetched by the daily screen); false, logged,
    // when it is refused. RaceLeader chooses it (or the day's own best again).
    bool SetLeader(std::string_view text);
    void RaceLeader(bool race) { raceLeader_ = race; }
    bool RacingLeader() const { return raceLeader_; }

    // The kick's first fixed step: chooses the ghost it races (nothing to race: Racing() is null).
    void BeginKick();
    const GhostPath* Racing() const { return racing_ ? &racing_path_ : nullptr; }
    // The distance of the ghost being raced (0 with none).
    float RacingDistance() const { return racing_ ? racing_path_.distance : 0.0f; }

    // A finished kick's path: kept (and mirrored) when it beats the ghost of its kind.
    // True when it was kept.
    bool Offer(const GhostPath& path);

    void OnCreate() override;
    void OnStart() override;
    std::string_view TypeName() const override { return "GhostKeeper"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::PreferencesStore* Store() const;
    std::optional<GhostPath> Read(const char* key, std::string_view what, std::uint64_t field,
                                  std::string_view date) const;
    void Keep(const char* key, const char* backendKey, bool isPublic, const GhostPath& path);

    std::optional<GhostPath> best_;
    std::optional<GhostPath> daily_;
    std::optional<GhostPath> leader_;
    GhostPath racing_path_;
    bool racing_ = false;
    bool raceLeader_ = false;
};

} // namespace Code::Game::Ghost
