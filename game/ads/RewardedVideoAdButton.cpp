/*
 * Ties a button to the advertising platform: the platform's state decides whether it can be
 * clicked, and a click doubles the ball's last currency reward. Interactability is set from two
 * places, a check on each tick and the readiness notice, which acts without waiting for the next
 * tick. The notice subscription lasts from enable to disable.
 */
#include "game/ads/RewardedVideoAdButton.h"

#include <cstdint>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/platform/AdvertisingAdapter.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/parabola/Ball.h"
#include "game/ads/AdvertisementService.h"
#include "game/ui/GameOverUIController.h"

namespace {

// Compares before multiplying, because signed overflow is undefined. A reward of 1500000000 is
// above kMax / 2 (1073741823), so the result is 2147483647.
std::int32_t Doubled(std::int32_t reward)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    if (reward > kMax / 2) return kMax;
    if (reward < kMin / 2) return kMin;
    return reward * 2;
}

} // namespace

void RewardedVideoAdButton::OnCreate()
{
    _button = Object().GetComponent<Engine::UI::Button>();
    if (Engine::UI::Button* button = _button.Get()) button->OnClick().AddListener([this] { ShowRewardedVideo(); });
}

void RewardedVideoAdButton::OnEnable()
{
    if (Engine::AdvertisingAdapter* ads = AdvertisementService::Platform(GetScene()))
        readyListener_ = ads->AddReadyListener([this](std::string_view placementId) { OnPlacementReady(placementId); });
}

void RewardedVideoAdButton::OnDisable()
{
    // 0 means that nothing was registered, as when OnEnable found no platform.
    if (readyListener_ == 0) return;
    if (Engine::AdvertisingAdapter* ads = AdvertisementService::Platform(GetScene()))
        ads->RemoveReadyListener(readyListener_);
    readyListener_ = 0;
}

void RewardedVideoAdButton::OnUpdate()
{
    Engine::UI::Button* button = _button.Get();
    if (!button) return;
    const Engine::AdvertisingAdapter* ads = AdvertisementService::Platform(GetScene());
    button->SetInteractable(ads && ads->IsReady(_placementId));
}

void RewardedVideoAdButton::OnPlacementReady(std::string_view placementId)
{
    if (placementId != _placementId) return;
    if (Engine::UI::Button* button = _button.Get()) button->SetInteractable(true);
}

void RewardedVideoAdButton::ShowRewardedVideo()
{
    Code::Game::Parabola::Ball& ball = Code::Game::Parabola::Ball::Instance();
    // The reward must change before the marker text is refreshed.
    ball.lastCurrencyReward = Doubled(ball.lastCurrencyReward);
    ball.SetCurrencyMarkerText();
    const auto* controller = GetScene().FindObjectOfType<Code::Game::GameController>();
    const auto* gameOver = controller ? controller->GameOverUIController.Get() : nullptr;
    // Hides the object the game-over screen refers to, and falls back to this one when the
    // controller, screen or reference is absent.
    RewardedVideoAdButton* offered = gameOver ? gameOver->Scorex2.Get() : nullptr;
    (offered ? offered : this)->Object().SetActive(false);
}
