#pragma once
// The field the kick plays in, added to the game scene: sky and sun, the first world segment and
// the template the controller streams, the ball's physics and looks with its markers, the
// steering range, the arc's shape, the timed tap's models, arrow, zones and meter, the camera
// rig, and the popups. Tuning comes from the data assets under "data/kick/".
#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

namespace Engine {
class Application;
class Scene;
class SceneObject;
class ScriptDriver;
} // namespace Engine

namespace Code::Game {
class GameController;
}

namespace Content {

// Starts making the field's tuning and art (meshes, materials, textures) on a worker, unless it is
// already under way; BuildField takes it (waiting for it if need be), else makes its own.
void StartMakingField(const std::filesystem::path& contentFolder);
// Call inside the scene's load, after the controller, its flight and its screens exist.
void BuildField(Engine::Scene& scene, Code::Game::GameController& controller,
                const std::filesystem::path& contentFolder);
// One footballer model (the field's and the player card's).
Engine::SceneObject& BuildFootballer(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                     const std::filesystem::path& contentFolder);

// Script commands of the kick:
//   wait zone COLOR   runs frames until the arrow is over that zone (RED, YELLOW, ORANGE,
//                     ORANGEYELLOW); at most 5 s
//   wait rest         runs frames until the run has ended (the game-over screen is open); at most
//                     180 s
//   wait landing      runs frames until the ball's first ground contact; at most 60 s
//   dump ball         one JSON line: the ball's position, state, reward and markers
void RegisterKickScriptCommands(Engine::Application& app);
void RegisterKickScriptCommands(Engine::ScriptDriver& driver);

} // namespace Content
