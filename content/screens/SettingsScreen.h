#pragma once
// The settings overlay's layout: a dimming background over the whole screen and the panel that
// slides in from above, with the three toggles (music, sound effects, haptics), the close button,
// the back-to-main button of a paused run and the player's id in small print at the bottom.
// Each toggle shows its state by the mark on its face: a green tick when on, a red cross when off.
namespace Engine {
class Scene;
}

namespace Code::Game::UI {
class SettingsMenuUIController;
}

namespace Content {

struct LoopTuning;

class SettingsScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::SettingsMenuUIController& screen, const LoopTuning& tuning);
};

} // namespace Content
