/*
 * Tracks advert readiness and tells listeners when the rewarded placement becomes ready.
 * Initialize passes through Initializing to Ready within one call, so a listener added afterwards
 * gets no replay and should ask IsReady.
 */
#include "engine/platform/AdvertisingAdapter.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine {

void AdvertisingAdapter::Initialize(std::string gameId, bool testMode)
{
    if (state_ != State::NotInitialized) return;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    state_ = State::Initializing;
    Log::Info("Advertising: initialised with game id " + gameId_ + (testMode_ ? " (test mode)" : ""));
    BecomeReady();
}

bool AdvertisingAdapter::IsReady(std::string_view placementId) const
{
    return state_ == State::Ready && placementId == RewardedPlacement;
}

int AdvertisingAdapter::AddReadyListener(ReadyListener listener)
{
    // Ids count up and are not reused, so removing with an old id cannot hit a newer listener.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AdvertisingAdapter::RemoveReadyListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AdvertisingAdapter::SetStateForTesting(State state)
{
    if (state == State::Ready) {
        BecomeReady();
        return;
    }
    state_ = state;
}

void AdvertisingAdapter::BecomeReady()
{
    // Set before the notices go out, so IsReady already answers true inside a listener.
    state_ = State::Ready;
    // A listener may remove itself (or others) while hearing the notice: walk a copy.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listener) listener(RewardedPlacement);
}

} // namespace Engine
