#pragma once
// The player-card menu's layout: the top bar, the big card in its holder, the sliding carousel
// (coins and gems in its header) and the bottom bar with the countries, backgrounds and share
// buttons, wired to the screen component and its share button.
#include <memory>

namespace Engine {
class RenderTexture;
class Scene;
} // namespace Engine

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {
class PlayercardMenuUIController;
}

namespace Content {

class PlayercardMenuScreen {
public:
    static constexpr float kCardStartY = -480.0f;

    static void Build(Engine::Scene& scene, Code::Game::UI::PlayercardMenuUIController& screen,
                      Code::Game::GameController& controller, const std::shared_ptr<Engine::RenderTexture>& footballer);
};

} // namespace Content
