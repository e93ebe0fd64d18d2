#pragma once
// The football menu: one carousel of ball-skin buttons, built once at initialisation and refreshed
// at each opening (unlocks made meanwhile, by a purchase or a backend sync, lose their lock look).
// There is no separate preview: the ball model itself takes the chosen skin's mesh and material,
// through BallMeshHolder (its mesh) and BallMeshRenderer (its material).
//
// Opening: the football records' flags follow the profile and every button refreshes; next frame
// the screen is shown and the scroll view rises to anchored y -280 over 1 s. Closing: next frame
// hidden and the scroll view dropped back to its resting place at once.
// Buttons: kit (camera to the clothing view, close, character menu in 1 s), back (camera to the
// field view, close, main menu in 1 s), settings (the overlay over this menu).
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "game/base/BaseUIController.h"

namespace Engine {
class MeshRenderer;
}

namespace Engine::UI {
class Button;
class RectTransform;
} // namespace Engine::UI

namespace Code::Game {
class Football;
}

namespace Code::Game::UI {

class UnlockableFootballButton;

class FootballMenuUIController : public Base::BaseUIController {
public:
    static constexpr float kRaisedY = -280.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kMenuDelay = 1.0f;

    // Set by the scene assembly.
    Engine::Handle<Engine::UI::RectTransform> ScrollViewContainer;
    Engine::Handle<Engine::UI::Button> mainMenu;
    Engine::Handle<Engine::UI::Button> clothingMenu;
    Engine::Handle<Engine::SceneObject> holder;
    Engine::ObjectTemplate unlockableFootballButton;
    Engine::Handle<Engine::UI::Button> Settings;
    Engine::Handle<Engine::MeshRenderer> BallMeshHolder;
    Engine::Handle<Engine::MeshRenderer> BallMeshRenderer;

    // The ball model with this skin's mesh and material (a record without one keeps that part).
    void ShowBall(const Code::Game::Football& ball);

    const std::vector<Engine::Handle<UnlockableFootballButton>>& Buttons() const { return _buttons; }
    float ScrollViewStartPos() const { return scrollViewStartPos; }

    std::string_view TypeName() const override { return "FootballMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    void AddFootballs();
    void BackToClothing();
    void BackToMain();
    void OpenSettings();

    float scrollViewStartPos = 0.0f;
    std::vector<Engine::Handle<UnlockableFootballButton>> _buttons;
};

} // namespace Code::Game::UI
