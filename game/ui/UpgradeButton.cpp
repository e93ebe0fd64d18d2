/*
 * Sells one upgrade level per click, working on the player data held by the GameController.
 * Initialize reads the level and keeps the next price; Buy compares the balance with that kept
 * price, so Initialize has to run before the first click. A successful purchase raises the level,
 * charges, runs Initialize again for the new price and plays the celebration. Too small a balance
 * leaves the profile alone and starts the shake and the blinking routine, which signals the
 * currency display through fields on the controller.
 */
#include "game/ui/UpgradeButton.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/core/UpgradeCostHelper.h"

namespace Code::Game::UI {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Empty for a value outside the two handled cases, which lets callers log and stop before a label
// or the balance changes.
std::optional<std::int32_t> LevelOf(const PlayerStatistics& statistics, EUpgradeType type)
{
    switch (type) {
    case EUpgradeType::POWER: return statistics.PowerLevel;
    case EUpgradeType::BOUNCE: return statistics.BounceLevel;
    }
    return std::nullopt;
}

void LogBadType(EUpgradeType type)
{
    Engine::Log::Error("UpgradeButton: upgrade type " + std::to_string(static_cast<int>(type)) +
                       " is out of range (POWER or BOUNCE)");
}

} // namespace

// The registered controller comes first; the scene search covers the time when none is registered,
// and the result may still be null.
Code::Game::GameController* UpgradeButton::Controller() const
{
    if (Code::Game::GameController* registered = Code::Game::GameController::Registered()) return registered;
    return GetScene().FindObjectOfType<Code::Game::GameController>();
}

void UpgradeButton::OnStart()
{
    if (Engine::UI::Button* button = Object().GetComponent<Engine::UI::Button>())
        button->OnClick().AddListener([this] { Buy(); });
    else
        Engine::Log::Warning("UpgradeButton on \"" + Object().Name() + "\" has no button to listen to");
}

void UpgradeButton::Initialize()
{
    Code::Game::GameController* controller = Controller();
    if (!controller) return;
    const std::optional<std::int32_t> level = LevelOf(controller->PlayerData.Statistics, type);
    if (!level) {
        LogBadType(type);
        return;
    }
    if (Engine::UI::TextLabel* label = levelText.Get()) label->SetText(std::to_string(*level));
    costForNextUpgrade = UpgradeCostHelper::CalculateNextUpgradeCost(*level);
    if (Engine::UI::TextLabel* label = costText.Get()) label->SetText(std::to_string(costForNextUpgrade.ToInt32()));
    controller->PlayerData.CalculateLevel();
}

void UpgradeButton::Buy()
{
    Code::Game::GameController* controller = Controller();
    if (!controller) return;
    if (!LevelOf(controller->PlayerData.Statistics, type)) {
        LogBadType(type);
        return;
    }
    if (Decimal(controller->PlayerData.Inventory.SoftCurrency) >= costForNextUpgrade) {
        const bool raised =
            type == EUpgradeType::POWER ? controller->IncreasePowerLevel() : controller->IncreaseBounceLevel();
        // The level goes up before the charge: when the raise is refused, the player keeps the
        // money.
        if (!raised) return;
        // Charges the price just compared, so this must come before Initialize replaces it with
        // the next one.
        controller->SubtractSoftCurrency(costForNextUpgrade.ToInt32());
        Initialize();
        CelebratePurchase();
        return;
    }
    controller->FlashColor = kRed;
    ShakePrice();
    StartRoutine(FlashCurrency());
}

void UpgradeButton::CelebratePurchase()
{
    ++purchases_;
    if (Engine::UI::TextLabel* label = levelText.Get()) {
        auto& rect = Engine::UI::RectTransform::Of(label->Object());
        // The yoyo returns to its starting scale, so that is set to 1 first; up and back take 2 x
        // 0.14 = 0.28 s.
        rect.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Engine::UI::UiTweens::Scale(rect, {1.6f, 1.6f, 1.0f}, 0.14f)
            .SetEase(Engine::Ease::OutQuad)
            .SetLoops(2, Engine::LoopType::Yoyo);
    }
    const Engine::SceneObject* from = coinSource.Get();
    const Engine::SceneObject* to = pricePill.Get();
    if (!from || !to) return;
    const glm::vec3 start = from->GetTransform().Position();
    const glm::vec3 end = to->GetTransform().Position();
    for (std::size_t i = 0; i < flyingCoins.size(); ++i) {
        Engine::SceneObject* coin = flyingCoins[i].Get();
        if (!coin) continue;
        coin->SetActive(true);
        auto& rect = Engine::UI::RectTransform::Of(*coin);
        // Fans the coins out in threes: indices 0, 1 and 2 start at -40, 0 and +40, and index 3 is
        // back at -40.
        const float spread = (static_cast<float>(i % 3) - 1.0f) * 40.0f;
        rect.GetTransform().SetPosition(start + glm::vec3(spread, 0.0f, 0.0f));
        rect.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Coins leave 0.06 s apart, so index 5 starts at 0.3 s and lands at 0.8 s.
        const float delay = 0.06f * static_cast<float>(i);
        // The callback holds a handle, not the pointer, because the coin may be gone when the
        // flight ends.
        Engine::UI::UiTweens::Move(rect, end, 0.5f)
            .SetEase(Engine::Ease::InOutQuad)
            .SetDelay(delay)
            .OnComplete([handle = flyingCoins[i]] {
                if (Engine::SceneObject* c = handle.Get()) c->SetActive(false);
            });
        Engine::UI::UiTweens::Scale(rect, {0.55f, 0.55f, 1.0f}, 0.5f).SetEase(Engine::Ease::InQuad).SetDelay(delay);
    }
}

void UpgradeButton::ShakePrice()
{
    Engine::SceneObject* pill = pricePill.Get();
    if (!pill) return;
    auto& rect = Engine::UI::RectTransform::Of(*pill);
    const float x = rect.AnchoredPosition().x;
    // Eight is even, so the last leg ends at x again: from 100 the pill runs to 114 and back four
    // times in 0.4 s.
    Engine::UI::UiTweens::AnchorPosX(rect, x + 14.0f, 0.05f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(8, Engine::LoopType::Yoyo);
}

void UpgradeButton::ShowBacking(bool on)
{
    if (Engine::SceneObject* backing = blinkBacking.Get()) backing->SetActive(on);
}

Engine::Routine UpgradeButton::FlashCurrency()
{
    if (Code::Game::GameController* controller = Controller()) controller->FlashSoftCurrency = true;
    for (int i = 0; i < kBlinks; ++i) {
        // Labels and controller are looked up again after each wait, since they may have gone
        // meanwhile.
        if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kWhite);
        ShowBacking(false);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
        if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kRed);
        ShowBacking(true);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
    }
    // The loop ends on a red half, so the white price and the hidden backing have to be restored
    // here.
    if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kWhite);
    ShowBacking(false);
    if (Code::Game::GameController* controller = Controller()) controller->FlashSoftCurrency = false;
}

void UpgradeButton::Describe(nlohmann::json& out) const
{
    out["type"] = std::string(ToString(type));
    out["costForNextUpgrade"] = costForNextUpgrade.ToString();
}

} // namespace Code::Game::UI
