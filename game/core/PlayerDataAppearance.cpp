// Showing the profile's selections on the models at start-up.
#include "engine/render/MeshRenderer.h"
#include "game/core/Football.h"
#include "game/core/GameController.h"
#include "game/core/PlayerData.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/character/ModelVariants.h"

namespace Code::Game {

// Applies both selections to two models, the player model and the one on the player card, so that
// they look alike.
void PlayerData::SetCorrectClothing()
{
    GameController& controller = GameController::Instance();
    for (Engine::SceneObject* model : {controller.PlayerModel.Get(), controller.PlayerCardPlayerModel.Get()}) {
        Character::ModelVariants::Show(model, Character::ModelVariants::kBodyLayer, SelectedBodyID);
        Character::ModelVariants::Show(model, Character::ModelVariants::kClothingLayer, SelectedClothingID);
    }
}

void PlayerData::SetCorrectBall()
{
    GameController& controller = GameController::Instance();
    // Balls are matched by name and the first match wins; empty entries are skipped. When no name
    // matches, nothing is shown and the menu stays as it was.
    for (const std::shared_ptr<Football>& ball : controller.Footballs) {
        if (!ball || ball->Name != SelectedBallID) continue;
        if (UI::FootballMenuUIController* menu = controller.FootballMenuUIController.Get()) menu->ShowBall(*ball);
        // The search ends at the match even when there is no menu to show it.
        return;
    }
}

} // namespace Code::Game
