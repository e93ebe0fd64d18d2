#pragma once
// A hint that follows the device the player used last: the pointer, the keyboard or a game pad.
// For each device an object shown only while that device is the last one used (none: nothing
// extra shows), and for each device a text of the label (empty: the label keeps its text).
//
// First-frame hook and frame tick (stage 4): reads the UI system's InputActions (updated at stage
// 3 of the same frame) and changes the objects and the label only when the device changes. Without
// a UI system the pointer's hint shows.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine::UI {
class TextLabel;
}

namespace Code::Game::UI {

class InputHint : public Engine::Component {
public:
    // Indexed by Engine::UI::InputDevice: pointer, keyboard, pad.
    std::array<Engine::Handle<Engine::SceneObject>, 3> shownFor;
    Engine::Handle<Engine::UI::TextLabel> label;
    std::array<std::string, 3> texts;

    // The device whose hint shows (0 pointer, 1 keyboard, 2 pad).
    int ShownDevice() const { return shown_; }

    void OnStart() override;
    void OnUpdate() override;

    std::string_view TypeName() const override { return "InputHint"; }
    void Describe(nlohmann::json& out) const override;

private:
    int LastDevice() const;
    void Show(int device);

    int shown_ = -1;
};

} // namespace Code::Game::UI
