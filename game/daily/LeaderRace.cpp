/*
 * Runs a chain of backend requests that ends in a kick against the day's leader. Race asks for the
 * top row, OnBoard asks for that player's data, and OnLeaderData hands the ghost to GhostKeeper
 * and starts the attempt. busy_ spans the chain and is released by Finish, so each way out of it
 * has to go through Finish. racing_ then lasts until the kick of the day is over, when OnUpdate
 * takes the leader choice back.
 */
#include "game/daily/LeaderRace.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/GetUserDataResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayFabService.h"
#include "game/daily/DailyKick.h"
#include "game/ghost/GhostKeeper.h"
#include "game/parabola/Ball.h"

namespace Code::Game::Daily {

void LeaderRace::OnStart()
{
    if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener([this] { Race(); });
}

bool LeaderRace::Race()
{
    DailyKick* daily = DailyKick::Registered();
    PlayFabService* service = PlayFabService::Registered();
    // A press is ignored without a status change while a request is open or a kick of the day is
    // already active.
    if (busy_ || !daily || daily->IsActive()) return false;
    if (!service || !service->IsAuthenticated()) {
        Engine::Log::Info("LeaderRace: not logged in; there is no leader to race");
        Finish(offlineText);
        return false;
    }
    busy_ = true;
    // The callbacks hold a weak pointer to alive_, which expires with this component, and test it
    // before they touch `this`.
    const std::weak_ptr<int> alive = alive_;
    service->GetLeaderboard(
        daily->Today().StatisticName(), 0, 1,
        [this, alive](const GetLeaderboardResult& board) {
            if (!alive.expired()) OnBoard(board);
        },
        [this, alive](const PlayFabError&) {
            if (!alive.expired()) Finish(offlineText);
        });
    return true;
}

void LeaderRace::OnBoard(const GetLeaderboardResult& board)
{
    PlayFabService* service = PlayFabService::Registered();
    if (board.Leaderboard.empty() || !service) {
        Engine::Log::Info("LeaderRace: nobody has kicked today's kick yet");
        Finish(noLeaderText);
        return;
    }
    const PlayerLeaderboardEntry& leader = board.Leaderboard.front();
    leaderId_ = leader.PlayFabId;
    // The player's own row ends the chain here: the status is shown and no kick starts.
    if (leader.PlayFabId == service->ID()) {
        Finish(youLeadText);
        return;
    }
    const std::weak_ptr<int> alive = alive_;
    // Name and value are copied into the callback because `board` is a reference that need not
    // outlive this call.
    const std::string name = leader.DisplayName.empty() ? std::string("THE LEADER") : leader.DisplayName;
    const std::int32_t value = leader.StatValue;
    service->FetchUserData(leader.PlayFabId, [this, alive, name, value](std::optional<GetUserDataResult> data) {
        if (alive.expired()) return;
        if (!data) {
            Finish(offlineText);
            return;
        }
        OnLeaderData(*data, name, value);
    });
}

void LeaderRace::OnLeaderData(const GetUserDataResult& data, const std::string& name, std::int32_t value)
{
    Ghost::GhostKeeper* keeper = Ghost::GhostKeeper::Registered();
    const UserDataRecord* ghost = nullptr;
    for (const UserDataRecord& record : data.Data)
        if (record.Key == Ghost::GhostKeeper::kBackendDailyKey) ghost = &record;
    if (!keeper || !ghost) {
        Engine::Log::Info("LeaderRace: the day's leader keeps no public ghost");
        Finish(noGhostText);
        return;
    }
    // SetLeader checks the ghost against today's field and date; a refused one gets the same text
    // as a missing one.
    if (!keeper->SetLeader(ghost->Value)) {
        Finish(noGhostText);
        return;
    }
    // The choice has to stand before the attempt starts, since GhostKeeper::BeginKick reads it
    // when it picks the ghost.
    keeper->RaceLeader(true);
    Finish(racingPrefix + name + " " + Parabola::Ball::FormatDistance(static_cast<float>(value)));
    racing_ = true;
    // If no attempt starts, the choice is undone at once, so that a later kick does not race the
    // leader unasked.
    if (DailyKick* daily = DailyKick::Registered(); !daily || !daily->StartAttempt()) {
        keeper->RaceLeader(false);
        racing_ = false;
    }
}

void LeaderRace::Finish(const std::string& status)
{
    busy_ = false;
    status_ = status;
    Engine::Log::Info("LeaderRace: " + status);
    if (Engine::UI::TextLabel* label = statusText.Get()) label->SetText(status);
}

void LeaderRace::OnUpdate()
{
    if (!racing_) return;
    if (DailyKick::Running()) return;
    racing_ = false;
    if (Ghost::GhostKeeper* keeper = Ghost::GhostKeeper::Registered()) keeper->RaceLeader(false);
}

void LeaderRace::Describe(nlohmann::json& out) const
{
    out["busy"] = busy_;
    out["status"] = status_;
    out["leader"] = leaderId_;
    out["racing"] = racing_;
}

} // namespace Code::Game::Daily
