#pragma once
// The game's script commands, one JSON line each:
//   dump profile   the stored "_playerData" document (null when none is stored)
//   dump screens   every screen in initialisation order: name, type, IsOpen, alpha,
//                  interactable, raycaster
#include <optional>
#include <string>

namespace Engine {
class Application;
class Scene;
class ScriptDriver;
} // namespace Engine

namespace Content {

void RegisterGameScriptCommands(Engine::Application& app);
void RegisterGameScriptCommands(Engine::ScriptDriver& driver);

// The lines the commands print; nullopt and `error` when there is nothing to show.
std::optional<std::string> DumpProfile(Engine::Scene& scene, std::string& error);
std::optional<std::string> DumpScreens(Engine::Scene& scene, std::string& error);
std::optional<std::string> DumpDaily(Engine::Scene& scene, std::string& error);

} // namespace Content
