#pragma once
// One popup text: SetText makes the label opaque white with the text; Animate plays a 3 s
// sequence (default easing): for 2 s the label keeps its alpha at 1 while it turns once about
// its local y axis, then for 1 s it rises 200 units in screen space while fading out. When the
// sequence ends the popup's scene object is removed.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine::UI {
class TextLabel;
}

namespace Code::Game::UI {

class timedTapPopup : public Engine::Component {
public:
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRise = 200.0f;

    // Set by the scene assembly.
    void AssignText(Engine::UI::TextLabel* label);
    Engine::UI::TextLabel* Text() const;

    void SetText(const std::string& value);
    void Animate();

    std::string_view TypeName() const override { return "timedTapPopup"; }

private:
    Engine::Handle<Engine::UI::TextLabel> text;
};

} // namespace Code::Game::UI
