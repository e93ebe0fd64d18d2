#pragma once
// Builds the "Move to another device" button on the settings panel and the transfer dialog over
// it, and wires the dialog component.
namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game::UI {
class SettingsMenuUIController;
}

namespace Content {

struct LoopTuning;

class TransferDialogScreen {
public:
    // `settingsPanel` is the settings screen's sliding panel.
    static void Build(Engine::Scene& scene, Engine::SceneObject& settingsPanel,
                      Code::Game::UI::SettingsMenuUIController& settings, const LoopTuning& t);
};

} // namespace Content
