#pragma once
// Makes the short texts that fly up on the screen: the rating word at the tap and "GOAL!!!" when
// the ball enters a goal. Each ShowPopup copies the popup template under the holder, starts it at
// the holder's centre and animates it (see timedTapPopup); popups on screen go on with their own
// animation. A popup removes itself when its animation has ended.
//
// Creation hook: the first UIController registers itself as Instance(); a later one removes its
// own scene object.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Component.h"

namespace Engine::UI {
class RectTransform;
}

namespace Code::Game::UI {

class UIController : public Engine::Component {
public:
    // The registered instance, or nullptr when there is none.
    static UIController* Instance();

    // Set by the scene assembly.
    void Assign(Engine::UI::RectTransform* holder, Engine::ObjectTemplate popupTemplate);

    void ShowPopup(const std::string& text);

    void OnCreate() override;
    std::string_view TypeName() const override { return "UIController"; }

private:
    inline static Engine::Handle<UIController> instance_;
    Engine::Handle<Engine::UI::RectTransform> timedTapPopupHolder;
    Engine::ObjectTemplate timedTapPopup;
};

} // namespace Code::Game::UI
