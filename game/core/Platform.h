#pragma once
// The game's way to the platform services the application installed on the scene: first the
// scene's service registry, then the PlatformServices system. Every lookup may answer nullptr
// (a test scene without that service); callers log and carry on.
namespace Engine {
class Haptics;
class LeaderboardAdapter;
class PreferencesStore;
class Scene;
} // namespace Engine

namespace Code::Game {

class Platform {
public:
    static Engine::PreferencesStore* Preferences(const Engine::Scene& scene);
    static Engine::Haptics* Haptics(const Engine::Scene& scene);
    static Engine::LeaderboardAdapter* Leaderboard(const Engine::Scene& scene);
};

} // namespace Code::Game
