#pragma once
// The "Move to another device" dialog over the settings panel. "Get a code" asks the backend
// service for a transfer code and shows it in groups ("7KQ2-M9XD-4TPA"); "Enter a code" sends what
// was typed in the field. The line under them says how it went ("No account for this code", "Your
// progress is on this device now", ...): the service's transfer state, read every frame while the
// dialog is open. The open button hides while a run is paused (the settings then show the way back
// to the main menu instead).
//
// Hooks: the creation hook hides the dialog; OnStart wires the buttons (after the scene assembly
// has set the handles); the frame tick (stage 4) refreshes the labels while the dialog is open.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {
class Button;
class InputField;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class TransferDialog : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> panel;
    Engine::Handle<Engine::UI::Button> openButton;
    Engine::Handle<Engine::UI::Button> closeButton;
    Engine::Handle<Engine::UI::Button> getCodeButton;
    Engine::Handle<Engine::UI::Button> enterCodeButton;
    Engine::Handle<Engine::UI::InputField> codeField;
    Engine::Handle<Engine::UI::TextLabel> codeLabel;
    Engine::Handle<Engine::UI::TextLabel> messageLabel;
    // The settings' back-to-main button: while it shows, the open button does not.
    Engine::Handle<Engine::UI::Button> backToMain;

    void Open();
    void Close();
    bool IsOpen() const;

    void OnStart() override;
    void OnUpdate() override;

    std::string_view TypeName() const override { return "TransferDialog"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Refresh();
};

} // namespace Code::Game::UI
