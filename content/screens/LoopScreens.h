#pragma once
// The loop's screens and services in the game scene: the main menu, in-game, game-over and
// settings layouts on the screens the scene made, the audio controller's sources and clips, and
// the advertising service. Call inside the scene's load, after the screens exist.
#include <filesystem>

namespace Engine {
class Scene;
}

namespace Code::Game {
class GameController;
}

namespace Content {

void BuildLoopScreens(Engine::Scene& scene, Code::Game::GameController& controller,
                      const std::filesystem::path& contentFolder);

} // namespace Content
