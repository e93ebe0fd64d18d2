#include "game/ui/UpgradeButton.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/core/UpgradeCostHelper.h"

namespace Code::Game::UI {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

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
        const bool raised = type == EUpgradeType::POWER ? controller->IncreasePowerLevel() : controller->IncreaseBounceLevel();
        if (!raised) return;
        controller->SubtractSoftCurrency(costForNextUpgrade.ToInt32());
        Initialize();
        return;
    }
    controller->FlashColor = kRed;
    StartRoutine(FlashCurrency());
}

Engine::Routine UpgradeButton::FlashCurrency()
{
    if (Code::Game::GameController* controller = Controller()) controller->FlashSoftCurrency = true;
    for (int i = 0; i < kBlinks; ++i) {
        if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kWhite);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
        if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kRed);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
    }
    if (Engine::UI::TextLabel* label = costText.Get()) label->SetColor(kWhite);
    if (Code::Game::GameController* controller = Controller()) controller->FlashSoftCurrency = false;
}

void UpgradeButton::Describe(nlohmann::json& out) const
{
    out["type"] = std::string(ToString(type));
    out["costForNextUpgrade"] = costForNextUpgrade.ToString();
}

} // namespace Code::Game::UI
