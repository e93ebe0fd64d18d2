/*
 * Runs the character screen: a carousel of clothing or face buttons, fields for the back number
 * and name, and the tabs that move the camera between them. The carousel is rebuilt for a tab only
 * when the camera accepts the move. Its state is shared through carousselContainerOpen, which
 * RaiseCarousel reads to decide whether to wait and LowerCarouselAtOnce clears. The camera
 * controller gets two routines from here that hide parts of the screen for a time. Edits go
 * straight into the GameController's player data and are saved.
 */
#include "game/ui/custom/CharacterMenuUIController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Clothing.h"
#include "game/core/Face.h"
#include "game/core/GameController.h"
#include "game/ui/custom/UnlockableBodyButton.h"
#include "game/ui/custom/UnlockableClothingButton.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterAnimator.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void Tint(const Engine::Handle<Engine::UI::Button>& button, glm::vec4 color)
{
    if (Engine::UI::Button* b = button.Get())
        if (Engine::UI::Graphic* graphic = b->TargetGraphic()) graphic->SetColor(color);
}

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active)
{
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(const std::vector<Engine::Handle<Engine::WorldText>>& labels, const std::string& text)
{
    for (const Engine::Handle<Engine::WorldText>& label : labels)
        if (Engine::WorldText* t = label.Get()) t->SetText(text);
}

void SetPlaceholder(const Engine::Handle<Engine::UI::InputField>& field, const std::string& text)
{
    // Only the hint label changes, not the field's text, so filling it in does not run the change
    // handlers that save the profile.
    if (Engine::UI::InputField* f = field.Get())
        if (Engine::UI::TextLabel* placeholder = f->Placeholder()) placeholder->SetText(text);
}

} // namespace

void CharacterMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    RegisterHandlers();
    // The resting height is taken before the carousel is first raised, since LowerCarouselAtOnce
    // returns to it.
    if (Engine::UI::RectTransform* container = CarousselContainer.Get())
        carousselContainerStartPos = container->AnchoredPosition().y;
    if (const Code::Game::GameController* controller = GameController.Get()) {
        SetText(backName, controller->PlayerData.Name);
        ShowBackNumber(controller->PlayerData.BackNumber);
    }
    Close(0.0f);
}

void CharacterMenuUIController::RegisterHandlers()
{
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(mainMenu, [this] { BackToMain(); });
    if (Engine::UI::Button* button = mainMenu.Get()) button->AddKeyRole(Engine::UI::KeyRole::Cancel);
    listen(clothingMenu, [this] { ShowCarouselTab(Tab::Clothing); });
    listen(faceMenu, [this] { ShowCarouselTab(Tab::Face); });
    listen(backNumberMenu, [this] { ShowBackNumberTab(); });
    listen(Settings, [this] { OpenSettings(); });
    if (Engine::UI::InputField* field = backNmbrInputField.Get())
        field->OnValueChanged().AddListener([this](const std::string& text) { setBackNumber(text); });
    if (Engine::UI::InputField* field = backNameInputField.Get())
        field->OnValueChanged().AddListener([this](const std::string& text) { SetBackName(text); });

    // The camera controller runs these on its own component while it moves between our views.
    Engine::Handle<CharacterMenuUIController> self(this);
    // The callbacks hold a handle, so a call after this menu is gone returns an empty routine.
    // They are not coroutines themselves and only pass on the menu's routine, so nothing suspended
    // refers to their captures.
    Camera::CameraController::Instance().SetCharacterMenuRoutines(
        [self](float t1) -> Engine::Routine {
            if (CharacterMenuUIController* menu = self.Get()) return menu->HideAndShowTopBottomContainer(t1);
            return {};
        },
        [self](float t2, bool keepHiding) -> Engine::Routine {
            if (CharacterMenuUIController* menu = self.Get())
                return menu->HideAndShowCarousselContainer(t2, keepHiding);
            return {};
        });
}

void CharacterMenuUIController::BackToMain()
{
    Camera::CameraController::Instance().SetMainCamera();
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->MainMenuUIController.Get() : nullptr) menu->Open(kMainMenuDelay);
    // Leaving from the face tab would otherwise keep the zoom flag set on the animator.
    SetFaceZoom(false);
}

void CharacterMenuUIController::ShowCarouselTab(Tab tab)
{
    Camera::CameraController& camera = Camera::CameraController::Instance();
    // Read before the camera moves: it filters out a click on the tab already shown and later
    // decides the wait.
    const Camera::ECameraType from = camera.CurrentActiveCamera;
    const bool face = tab == Tab::Face;
    if (from == (face ? Camera::ECameraType::FACE : Camera::ECameraType::CLOTHING)) return;
    // Puts the carousel down and clears the flag, so the coming RaiseCarousel takes its wait and
    // slides up with the new buttons instead of rising at once.
    if (carousselContainerOpen) LowerCarouselAtOnce();
    TintTabs(tab);
    // A move the camera cannot make (the menu already closing, a click within two frames of
    // leaving it) ends the tab change here: no face zoom, no title, no rebuild on a closing menu.
    const bool moved = face ? camera.SetFaceCamera() : camera.SetClothingCamera();
    if (!moved) return;
    SetFaceZoom(face);
    if (Engine::UI::TextLabel* title = carousselTitle.Get()) title->SetText(face ? "Face" : "Clothing");
    // Coming from the back-number view takes the longer wait: clothing to face waits 1 s, back
    // number to face 2 s.
    const float wait = from == Camera::ECameraType::BACKNBR ? 2.0f : 1.0f;
    StartRoutine(face ? AddBodies(wait) : AddClothing(wait));
}

// The carousel is neither lowered nor rebuilt here; its flag keeps its value until ShowCarouselTab
// lowers it on the way back.
void CharacterMenuUIController::ShowBackNumberTab()
{
    Camera::CameraController& camera = Camera::CameraController::Instance();
    if (camera.CurrentActiveCamera == Camera::ECameraType::BACKNBR) return;
    TintTabs(Tab::BackNumber);
    if (!camera.SetBackNMBRCamera()) return;
    SetFaceZoom(false);
}

void CharacterMenuUIController::OpenSettings()
{
    Code::Game::GameController* controller = GameController.Get();
    if (auto* settings = controller ? controller->SettingsMenuUIController.Get() : nullptr) settings->Open(0.0f);
}

void CharacterMenuUIController::TintTabs(Tab active)
{
    Tint(clothingMenu, active == Tab::Clothing ? selectedColor : kWhite);
    Tint(faceMenu, active == Tab::Face ? selectedColor : kWhite);
    Tint(backNumberMenu, active == Tab::BackNumber ? selectedColor : kWhite);
}

void CharacterMenuUIController::LowerCarouselAtOnce()
{
    if (Engine::UI::RectTransform* container = CarousselContainer.Get()) {
        // A rise still running would go on writing the height after the reset, so it is stopped
        // first.
        Engine::TweenSystem::Of(GetScene()).KillTweensOf(container);
        container->SetAnchoredY(carousselContainerStartPos);
    }
    carousselContainerOpen = false;
}

void CharacterMenuUIController::SetFaceZoom(bool on)
{
    if (Character::CharacterAnimator* animator = characterAnimator.Get()) animator->SetBool(kFaceZoom, on);
}

void CharacterMenuUIController::ShowBackNumber(const std::string& number)
{
    SetText(backNmbr, number);
    // An empty number blanks the world labels while the tab shows "#"; "10" reads "10" on both.
    if (Engine::UI::TextLabel* tab = backNumberTabText.Get()) tab->SetText(number.empty() ? std::string("#") : number);
}

// Runs on each change of the field's text, so each edit is shown and saved at once. Without a
// controller the labels still change but nothing is stored.
void CharacterMenuUIController::setBackNumber(const std::string& number)
{
    ShowBackNumber(number);
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    controller->PlayerData.BackNumber = number;
    controller->SavePlayerData();
}

void CharacterMenuUIController::SetBackName(const std::string& playerName)
{
    SetText(backName, playerName);
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    controller->PlayerData.Name = playerName;
    controller->SavePlayerData();
}

// Not a coroutine: it has no co_await, so the old buttons are cleared and the new ones made during
// the call itself, before the returned routine runs. Only the rise is subject to waitTime.
Engine::Routine CharacterMenuUIController::AddClothing(float waitTime)
{
    ClearChildren(scrollViewHolder.Get());
    Code::Game::GameController* controller = GameController.Get();
    if (controller && !clothingButtonTemplate.IsEmpty()) {
        for (const std::shared_ptr<Code::Game::Clothing>& record : controller->Clothes) {
            Engine::SceneObject& object = GetScene().Instantiate(clothingButtonTemplate, scrollViewHolder.Get());
            if (auto* button = object.GetComponent<UnlockableClothingButton>())
                button->Initialize(record, controller);
            else
                Engine::Log::Error("Character menu: the clothing button template has no UnlockableClothingButton");
        }
    }
    return RaiseCarousel(waitTime);
}

// Fills the same holder as AddClothing and in the same way, so clearing it first is what swaps one
// tab's buttons for the other's.
Engine::Routine CharacterMenuUIController::AddBodies(float waitTime)
{
    ClearChildren(scrollViewHolder.Get());
    Code::Game::GameController* controller = GameController.Get();
    if (controller && !bodyButtonTemplate.IsEmpty()) {
        for (const std::shared_ptr<Code::Game::Face>& record : controller->Bodies) {
            Engine::SceneObject& object = GetScene().Instantiate(bodyButtonTemplate, scrollViewHolder.Get());
            if (auto* button = object.GetComponent<UnlockableBodyButton>())
                button->Initialize(record, controller);
            else
                Engine::Log::Error("Character menu: the body button template has no UnlockableBodyButton");
        }
    }
    return RaiseCarousel(waitTime);
}

Engine::Routine CharacterMenuUIController::RaiseCarousel(float waitTime)
{
    if (!carousselContainerOpen) co_await Engine::Wait::Seconds(waitTime);
    if (Engine::UI::RectTransform* container = CarousselContainer.Get())
        Engine::UI::UiTweens::AnchorPosY(*container, kRaisedY, kRiseSeconds);
    // Set when the slide starts, not when it ends, so a tab click during the rise still lowers the
    // carousel and stops the tween.
    carousselContainerOpen = true;
}

Engine::Routine CharacterMenuUIController::HideAndShowTopBottomContainer(float waitTime)
{
    // Copied into the routine's own frame, so after the wait nothing is read from this menu, which
    // may be gone by then: the camera controller's component runs the routine.
    const Engine::Handle<Engine::SceneObject> top = topContainer;
    const Engine::Handle<Engine::SceneObject> bottom = bottomContainer;
    SetActive(top, false);
    SetActive(bottom, false);
    co_await Engine::Wait::Seconds(waitTime);
    SetActive(top, true);
    SetActive(bottom, true);
}

Engine::Routine CharacterMenuUIController::HideAndShowCarousselContainer(float waitTime, bool keepHiding)
{
    Engine::Handle<Engine::SceneObject> container;
    if (Engine::UI::RectTransform* carousel = CarousselContainer.Get()) container = &carousel->Object();
    const Engine::Handle<Engine::SceneObject> fields = backNmbrInputContainer;
    SetActive(container, false);
    SetActive(fields, false);
    co_await Engine::Wait::Seconds(waitTime);
    // Just one of the two comes back: the input fields when keepHiding is true, the carousel when
    // it is false.
    SetActive(keepHiding ? fields : container, true);
}

Engine::Routine CharacterMenuUIController::HandleScreenOpening()
{
    Code::Game::GameController* controller = GameController.Get();
    // Comes before AddClothing, which builds its buttons from the controller's Clothes.
    if (controller) controller->UpdateClothing();
    // Marked open although the last closing left it down, so RaiseCarousel skips its wait: the 1 s
    // passed on the next line has no effect.
    carousselContainerOpen = true;
    StartRoutine(AddClothing(1.0f));
    SetActive(backNmbrInputContainer, false);
    // Left from the back-number tab last time, the carousel container would still be hidden.
    if (Engine::UI::RectTransform* container = CarousselContainer.Get()) container->Object().SetActive(true);
    if (controller) {
        SetPlaceholder(backNmbrInputField, controller->PlayerData.BackNumber);
        SetPlaceholder(backNameInputField, controller->PlayerData.Name);
    }
    // The buttons are built before this wait, so the panel group appears with the carousel already
    // filled.
    co_await Engine::Wait::Seconds(OpenAnimTime);
    TintTabs(Tab::Clothing);
    if (Engine::UI::TextLabel* title = carousselTitle.Get()) title->SetText("Clothing");
    SetPanelGroupActive(true);
}

Engine::Routine CharacterMenuUIController::HandleScreenClosing()
{
    co_await Engine::Wait::Seconds(CloseAnimTime);
    SetPanelGroupActive(false);
    // Comes after the panel group is hidden, because the carousel drops in one jump. It also
    // leaves the resting height for the next opening to rise from.
    LowerCarouselAtOnce();
}

void CharacterMenuUIController::Describe(nlohmann::json& out) const
{
    out["carousselContainerOpen"] = carousselContainerOpen;
    if (const Engine::UI::TextLabel* title = carousselTitle.Get()) out["title"] = title->Text();
}

} // namespace Code::Game::UI
