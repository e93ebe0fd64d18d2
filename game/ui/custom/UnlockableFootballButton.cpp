/*
 * Links a ball record to its button, the football menu and the player data. A click on an unlocked
 * ball and a purchase both pass through Use(); the click then saves, while the purchase reports
 * the record's slot index to the controller. The unlocked flag lives in the shared record, so
 * UpdateUnlockState() can pick up a change made through another holder of it.
 */
#include "game/ui/custom/UnlockableFootballButton.h"

#include <nlohmann/json.hpp>

#include "game/core/Football.h"
#include "game/core/GameController.h"
#include "game/ui/custom/FootballMenuUIController.h"

namespace Code::Game::UI {

void UnlockableFootballButton::Initialize(std::shared_ptr<Code::Game::Football> record,
                                          Code::Game::GameController* controller)
{
    RememberController(controller);
    ball = std::move(record);
    if (!ball) return;
    NameAfter("Ball", ball->Name);
    Fill({ball->Name, ball->Texture, ball->UseSoftCurrency, ball->Cost});
    UpdateUnlockState();
    Engine::Handle<Code::Game::GameController> owner(controller);
    ListenForClicks([this, record = ball, owner] {
        if (Code::Game::GameController* c = owner.Get()) Click(record, *c);
    });
}

void UnlockableFootballButton::UpdateUnlockState()
{
    if (ball && ball->Unlocked) ShowUnlockedLook(true);
}

void UnlockableFootballButton::Click(const std::shared_ptr<Code::Game::Football>& record,
                                     Code::Game::GameController& controller)
{
    // The flag is tested at click time, not when the listener is added, so one listener serves the
    // ball both before and after its purchase.
    if (OfferPurchaseIfLocked(*record, controller)) return;
    Use(*record, controller);
    controller.SavePlayerData();
}

void UnlockableFootballButton::Use(const Code::Game::Football& record, Code::Game::GameController& controller)
{
    // Showing the ball is optional: without a menu the selection is still stored, unlike a kit or
    // body, whose ID is stored only when a model accepts it.
    if (FootballMenuUIController* menu = controller.FootballMenuUIController.Get()) menu->ShowBall(record);
    controller.PlayerData.SelectedBallID = record.Name;
}

void UnlockableFootballButton::Unlock()
{
    if (!ball) return;
    ball->Unlocked = true;
    ShowUnlockedLook(true);
    Code::Game::GameController& controller = Code::Game::GameController::Instance();
    // Used first, so SelectedBallID already holds this ball when UnlockFootball() runs.
    Use(*ball, controller);
    controller.UnlockFootball(ball->UnlockedDataIndex);
}

bool UnlockableFootballButton::IsSelected() const
{
    const Code::Game::GameController* controller = Controller();
    // Balls are matched by name, which must stay the same value that Use() stores or the mark
    // would not follow the choice.
    return ball && controller && controller->PlayerData.SelectedBallID == ball->Name;
}

void UnlockableFootballButton::Describe(nlohmann::json& out) const
{
    out["Name"] = ball ? ball->Name : "";
    out["Unlocked"] = ball && ball->Unlocked;
}

} // namespace Code::Game::UI
