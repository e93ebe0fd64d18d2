/*
 * Copies the profile's currency amounts to two labels each frame and turns the controller's flash
 * flags into blink routines. OnUpdate sets the texts, rebuilds the layout and only then looks at
 * the flags. The flags live on the controller, so the first shown display to update takes a
 * request and clears it for the others.
 */
#include "game/ui/CurrencyContainer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/ui/StringExt.h"

namespace Code::Game::UI {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Code::Game::GameController* FindController(const Engine::Scene& scene)
{
    if (Code::Game::GameController* registered = Code::Game::GameController::Registered()) return registered;
    return scene.FindObjectOfType<Code::Game::GameController>();
}

} // namespace

void CurrencyContainer::OnStart() { t = Object().GetComponent<Engine::UI::RectTransform>(); }

bool CurrencyContainer::Shown() const { return Engine::UI::PanelGroup::GroupsAllowInteraction(Object()); }

void CurrencyContainer::OnUpdate()
{
    Engine::UI::TextLabel* soft = softCurrency.Get();
    Engine::UI::TextLabel* hard = hardCurrency.Get();
    Code::Game::GameController* controller = FindController(GetScene());
    if (!soft || !hard || !controller) return;

    const PlayerInventory& inventory = controller->PlayerData.Inventory;
    soft->SetText(StringExt::Truncate(std::to_string(inventory.SoftCurrency), kSoftMaxLength));
    hard->SetText(std::to_string(inventory.HardCurrency));
    if (Engine::UI::RectTransform* rect = t.Get()) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    // This check comes after the texts, so a hidden display still keeps its amounts current.
    if (!Shown()) return;
    if (controller->FlashSoftCurrency) {
        StartRoutine(FlashCurrency(softCurrency));
        controller->FlashSoftCurrency = false;
    }
    if (controller->FlashHardCurrency) {
        StartRoutine(FlashCurrency(hardCurrency));
        controller->FlashHardCurrency = false;
    }
}

// The label comes as a handle by value because the routine runs on after the call. It is looked up
// again after each wait, and a label that has gone is skipped.
Engine::Routine CurrencyContainer::FlashCurrency(Engine::Handle<Engine::UI::TextLabel> label)
{
    for (int i = 0; i < kBlinks; ++i) {
        if (Engine::UI::TextLabel* l = label.Get()) l->SetColor(kWhite);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
        // Found anew for each pulse, so a changed FlashColor shows in the middle of a blink.
        const Code::Game::GameController* controller = FindController(GetScene());
        if (Engine::UI::TextLabel* l = label.Get()) l->SetColor(controller ? controller->FlashColor : kWhite);
        co_await Engine::Wait::Seconds(kBlinkHalfSeconds);
    }
    // Each pulse ends in the flash colour, so white has to be restored here.
    if (Engine::UI::TextLabel* l = label.Get()) l->SetColor(kWhite);
}

} // namespace Code::Game::UI
