/*
 * Finds a platform service for a scene, or answers nullptr when neither source has it. A service
 * registered on the scene wins over the PlatformServices one, so a single service can be swapped
 * while the others stay. Nothing is cached: each call looks again and sees what is installed at
 * that moment.
 */
#include "game/core/Platform.h"

#include "engine/core/Scene.h"
#include "engine/platform/LeaderboardAdapter.h"
#include "engine/platform/PlatformServices.h"

namespace Code::Game {

Engine::PreferencesStore* Platform::Preferences(const Engine::Scene& scene)
{
    if (auto* store = scene.Services().Get<Engine::PreferencesStore>()) return store;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->Preferences();
    return nullptr;
}

Engine::Haptics* Platform::Haptics(const Engine::Scene& scene)
{
    if (auto* haptics = scene.Services().Get<Engine::Haptics>()) return haptics;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->GetHaptics();
    return nullptr;
}

Engine::LeaderboardAdapter* Platform::Leaderboard(const Engine::Scene& scene)
{
    if (auto* board = scene.Services().Get<Engine::LeaderboardAdapter>()) return board;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->Leaderboard();
    return nullptr;
}

} // namespace Code::Game
