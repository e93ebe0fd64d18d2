#pragma once
// The advertising platform as the game sees it: initialised once with the game's id, a rewarded
// placement ("rewardedVideo") that reports ready once initialised, and whether an advert is on
// screen. The desktop build shows no adverts, so initialising completes at once and nothing ever
// covers the screen; the Set...ForTesting hooks let tests drive every state. Readiness notices go
// to the listeners synchronously, on the main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AdvertisingAdapter {
public:
    enum class State { NotInitialized, Initializing, Ready };
    using ReadyListener = std::function<void(std::string_view placementId)>;

    static constexpr std::string_view RewardedPlacement = "rewardedVideo";

    // Only the first call counts; later ones are ignored, as on the real platform.
    void Initialize(std::string gameId, bool testMode = false);
    bool IsInitialized() const { return state_ != State::NotInitialized; }
    State GetState() const { return state_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    bool IsReady(std::string_view placementId) const;
    bool IsShowingAdvert() const { return showingAdvert_; }

    // Returns an id for RemoveReadyListener. Listeners hear of every placement that becomes ready.
    int AddReadyListener(ReadyListener listener);
    void RemoveReadyListener(int id);

    // Test hooks: force a state (Ready notifies the listeners) or an advert on screen.
    void SetStateForTesting(State state);
    void SetShowingAdvertForTesting(bool showing) { showingAdvert_ = showing; }

private:
    void BecomeReady();

    State state_ = State::NotInitialized;
    std::string gameId_;
    bool testMode_ = false;
    bool showingAdvert_ = false;
    std::vector<std::pair<int, ReadyListener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace Engine
