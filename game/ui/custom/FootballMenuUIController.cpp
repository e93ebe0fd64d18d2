/*
 * Fills a carousel with one button per football record and swaps the look of the ball model on
 * request. The buttons are created once at initialisation and kept as handles; each opening first
 * updates the records and then lets the buttons read them again. Leaving for another menu moves
 * the camera, closes this screen and opens the next one after a delay. The scroll view's resting
 * height, taken at initialisation, is what each closing returns it to.
 */
#include "game/ui/custom/FootballMenuUIController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Football.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/UnlockableFootballButton.h"
#include "game/camera/CameraController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

void FootballMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    // A button the scene did not supply is skipped, so the remaining ones still get their
    // handlers.
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(clothingMenu, [this] { BackToClothing(); });
    listen(mainMenu, [this] { BackToMain(); });
    if (Engine::UI::Button* button = mainMenu.Get()) button->AddKeyRole(Engine::UI::KeyRole::Cancel);
    listen(Settings, [this] { OpenSettings(); });
    // Has to be read before the first opening raises the container; read later, the raised height
    // would become the resting place.
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get())
        scrollViewStartPos = container->AnchoredPosition().y;
    AddFootballs();
    Close(0.0f);
}

// Appends to _buttons without clearing it, so it is meant to run once; a second call would add a
// second button for every record.
void FootballMenuUIController::AddFootballs()
{
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    // Brings the records up to date before the buttons are initialised from them.
    controller->UpdateFootballs();
    if (unlockableFootballButton.IsEmpty()) {
        Engine::Log::Error("Football menu: no football button template; the carousel stays empty");
        return;
    }
    for (const std::shared_ptr<Code::Game::Football>& record : controller->Footballs) {
        Engine::SceneObject& object = GetScene().Instantiate(unlockableFootballButton, holder.Get());
        // glm takes w first, so this is the identity: the new button has no rotation relative to
        // its parent.
        object.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* button = object.GetComponent<UnlockableFootballButton>();
        if (!button) {
            Engine::Log::Error("Football menu: the football button template has no UnlockableFootballButton");
            continue;
        }
        button->Initialize(record, controller);
        _buttons.emplace_back(button);
    }
}

void FootballMenuUIController::ShowBall(const Code::Game::Football& ball)
{
    // Mesh and material are checked separately, so a skin with only a material recolours the ball
    // and keeps its current shape.
    if (Engine::MeshRenderer* mesh = BallMeshHolder.Get(); mesh && ball.Mesh) mesh->SetMesh(ball.Mesh);
    if (Engine::MeshRenderer* renderer = BallMeshRenderer.Get(); renderer && ball.Material)
        renderer->SetMaterial(ball.Material);
}

void FootballMenuUIController::BackToClothing()
{
    Camera::CameraController::Instance().SetClothingCamera();
    Close(0.0f);
    // If the controller or the target menu is gone, this screen still closes and no other one
    // opens.
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->characterMenuUIController.Get() : nullptr) menu->Open(kMenuDelay);
}

void FootballMenuUIController::BackToMain()
{
    Camera::CameraController::Instance().SetMainCamera();
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->MainMenuUIController.Get() : nullptr) menu->Open(kMenuDelay);
}

void FootballMenuUIController::OpenSettings()
{
    Code::Game::GameController* controller = GameController.Get();
    // There is no Close here, so this menu stays open beneath the settings.
    if (auto* settings = controller ? controller->SettingsMenuUIController.Get() : nullptr) settings->Open(0.0f);
}

Engine::Routine FootballMenuUIController::HandleScreenOpening()
{
    // The records must be updated before the loop, because the buttons refresh their lock state
    // from them.
    if (Code::Game::GameController* controller = GameController.Get()) controller->UpdateFootballs();
    for (const Engine::Handle<UnlockableFootballButton>& button : _buttons)
        if (UnlockableFootballButton* b = button.Get()) b->UpdateUnlockState();
    co_await Engine::Wait::Seconds(OpenAnimTime);
    SetPanelGroupActive(true);
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get())
        Engine::UI::UiTweens::AnchorPosY(*container, kRaisedY, kRiseSeconds);
}

Engine::Routine FootballMenuUIController::HandleScreenClosing()
{
    co_await Engine::Wait::Seconds(CloseAnimTime);
    SetPanelGroupActive(false);
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get()) {
        // A closing within the 1 s rise would otherwise leave the tween running, and it would pull
        // the container back up towards -280 after the reset below.
        Engine::TweenSystem::Of(GetScene()).KillTweensOf(container);
        container->SetAnchoredY(scrollViewStartPos);
    }
}

} // namespace Code::Game::UI
