#pragma once
// The game's one scene: the controller hub and the services it reaches, the ball with its
// parabola controller, the parabola root with the kick's points (the last one is the end of the
// arc), the footballer models, the world-streaming objects, and a UI canvas with the eight screens
// and the two player cards. Call inside Scene::Load: the creation hooks run when the whole scene
// exists. Designer values come from the content folder's data assets (see SceneLayout).
#include <filesystem>

namespace Engine {
class Application;
class Scene;
} // namespace Engine

namespace Content {

// The content folder (data assets under "data/"): an installed game's share/kickgame beside its
// bin folder, else the sources of this build.
std::filesystem::path ContentFolder();

// Starts making on worker threads the content the scene's build takes (the footballers' art, the
// sounds), so that it is made while the window opens; the build starts what nothing started.
void StartMakingContent(const std::filesystem::path& contentFolder = ContentFolder());

// The game's scene and its script commands ("dump profile", "dump screens").
void BuildGameScene(Engine::Scene& scene, Engine::Application& app);
// The scene alone (tests and tools).
void BuildGameScene(Engine::Scene& scene, const std::filesystem::path& contentFolder = ContentFolder());

} // namespace Content
