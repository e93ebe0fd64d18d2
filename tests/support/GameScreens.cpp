/*
 * Builds the screen objects under one canvas and stores a pointer to each screen component in the
 * matching field of the game controller. The controller and canvas must therefore exist before the
 * call, and the pointers are good only as long as the scene's objects are. A single template does
 * the work for every screen, so the screens differ only in type, name and field.
 */
#include "tests/support/GameScreens.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace TestSupport {
namespace {

// The caller names the screen type, as it cannot be deduced from the arguments. The rectangle is
// stretched before the component is added, so the screen joins an object that already has its
// final anchoring.
template <class Screen>
Screen* AddScreen(Engine::Scene& scene, Engine::SceneObject& canvas, const char* name, bool stretch)
{
    Engine::SceneObject& object = scene.CreateObject(name, &canvas);
    if (stretch) Engine::UI::RectTransform::Of(object).Stretch();
    return &object.AddComponent<Screen>();
}

} // namespace

void AddGameScreens(Engine::Scene& scene, Engine::SceneObject& canvas, Code::Game::GameController& controller,
                    bool stretch)
{
    namespace UI = Code::Game::UI;
    // The order of these statements is the order in which the canvas gets its children; keep it
    // when adding a screen.
    controller.PlayercardMenuUIController =
        AddScreen<UI::PlayercardMenuUIController>(scene, canvas, "PlayercardMenu", stretch);
    controller.MainMenuUIController = AddScreen<UI::MainMenuUIController>(scene, canvas, "MainMenu", stretch);
    controller.InGameUIController = AddScreen<UI::InGameUIController>(scene, canvas, "InGame", stretch);
    controller.FootballMenuUIController =
        AddScreen<UI::FootballMenuUIController>(scene, canvas, "FootballMenu", stretch);
    controller.characterMenuUIController =
        AddScreen<UI::CharacterMenuUIController>(scene, canvas, "CharacterMenu", stretch);
    controller.GameOverUIController = AddScreen<UI::GameOverUIController>(scene, canvas, "GameOver", stretch);
    controller.SettingsMenuUIController =
        AddScreen<UI::SettingsMenuUIController>(scene, canvas, "SettingsMenu", stretch);
    controller.BuyItemPopupUICOntroller =
        AddScreen<UI::ItemBuyPopupMenuUIController>(scene, canvas, "BuyItemPopup", stretch);
}

} // namespace TestSupport
