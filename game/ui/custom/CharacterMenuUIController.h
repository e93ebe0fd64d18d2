#pragma once
// The character menu: three tabs, each with its own camera view. "Clothing" and "Face" show a
// carousel of kit or body buttons; the back-number tab shows two input fields for the number and
// the name printed on the footballer's shirt (saved keystroke by keystroke; the cards follow).
//
// A tab click while its view is already active does nothing. Otherwise the tabs are tinted, the
// camera moves (the camera controller then runs this menu's two hide-and-show routines for the
// length of the move) and, for a carousel tab, the carousel is rebuilt and rises to anchored y
// -280 over 1 s after the camera has arrived: 2 s after the click when coming from the
// back-number view, 1 s otherwise.
//
// Opening: the kit records' flags follow the profile, the clothing carousel is rebuilt and starts
// rising at once, the input fields are hidden and the carousel container shown; next frame the
// clothing tab is tinted, the title reads "Clothing" and the screen is shown. Closing: next frame
// hidden and the carousel dropped back to its resting place at once.
// Back: camera to the field view, close, main menu in 1 s, "FaceZoom" off.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "game/base/BaseUIController.h"

namespace Engine {
class WorldText;
}

namespace Engine::UI {
class Button;
class InputField;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::Character {
class CharacterAnimator;
}

namespace Code::Game::UI {

class CharacterMenuUIController : public Base::BaseUIController {
public:
    static constexpr float kRaisedY = -280.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kMainMenuDelay = 1.0f;
    static constexpr const char* kFaceZoom = "FaceZoom";

    // Set by the scene assembly.
    Engine::Handle<Engine::SceneObject> backNmbrInputContainer;
    Engine::Handle<Engine::UI::RectTransform> CarousselContainer;
    Engine::Handle<Engine::SceneObject> bottomContainer;
    Engine::Handle<Engine::SceneObject> topContainer;
    Engine::Handle<Engine::UI::Button> mainMenu;
    Engine::Handle<Engine::UI::Button> clothingMenu;
    Engine::Handle<Engine::UI::Button> faceMenu;
    Engine::Handle<Engine::UI::Button> backNumberMenu;
    Engine::Handle<Engine::UI::Button> Settings;
    Engine::Handle<Character::CharacterAnimator> characterAnimator;
    Engine::ObjectTemplate clothingButtonTemplate;
    Engine::ObjectTemplate bodyButtonTemplate;
    Engine::Handle<Engine::SceneObject> scrollViewHolder;
    Engine::Handle<Engine::UI::InputField> backNmbrInputField;
    Engine::Handle<Engine::UI::InputField> backNameInputField;
    // The back number and name printed on the shirt of each footballer model.
    std::vector<Engine::Handle<Engine::WorldText>> backNmbr;
    Engine::Handle<Engine::UI::TextLabel> backNumberTabText; // the NUMBER tab's picture: the number itself
    std::vector<Engine::Handle<Engine::WorldText>> backName;
    Engine::Handle<Engine::UI::TextLabel> carousselTitle;
    glm::vec4 selectedColor{1.0f, 0.62f, 0.15f, 1.0f};

    // Started by the camera controller (on its own component) when it moves between this menu's
    // views: the bars hidden for `waitTime`; the carousel and the input fields hidden for
    // `waitTime`, then the carousel shown (keepHiding false) or the input fields (true).
    Engine::Routine HideAndShowTopBottomContainer(float waitTime);
    Engine::Routine HideAndShowCarousselContainer(float waitTime, bool keepHiding);

    float CarousselContainerStartPos() const { return carousselContainerStartPos; }
    bool CarousselContainerOpen() const { return carousselContainerOpen; }

    std::string_view TypeName() const override { return "CharacterMenuUIController"; }
    void Describe(nlohmann::json& out) const override;

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    enum class Tab { Clothing, Face, BackNumber };

    void RegisterHandlers();
    void BackToMain();
    void ShowCarouselTab(Tab tab);
    void ShowBackNumberTab();
    void OpenSettings();
    void TintTabs(Tab active);
    void LowerCarouselAtOnce();
    void SetFaceZoom(bool on);
    void setBackNumber(const std::string& number);
    void ShowBackNumber(const std::string& number); // on the shirts and on the NUMBER tab
    void SetBackName(const std::string& playerName);
    Engine::Routine AddClothing(float waitTime);
    Engine::Routine AddBodies(float waitTime);
    Engine::Routine RaiseCarousel(float waitTime);

    float carousselContainerStartPos = 0.0f;
    bool carousselContainerOpen = false;
};

} // namespace Code::Game::UI
