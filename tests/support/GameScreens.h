#pragma once
// The controller's eight screens under a canvas, created in the order the game's scene creates
// them and handed to the controller, for the small scenes of the controller and kick tests.
namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game {
class GameController;
}

namespace TestSupport {

// `stretch`: each screen's rectangle fills the canvas (the kick tests lay their popups out in it).
void AddGameScreens(Engine::Scene& scene, Engine::SceneObject& canvas, Code::Game::GameController& controller,
                    bool stretch);

} // namespace TestSupport
