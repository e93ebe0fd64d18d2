#pragma once
// The game's side of the advertising platform: initialises it with the game's id when the game
// starts, and silences the music while the platform shows an advert on screen.
//
// Creation hook: registers the single instance, then Initialize(). Frame tick (stage 4): an
// advert on screen stops the music source directly (once); when the advert is gone the music is
// started again from its beginning if the profile's MusicOn is set.
//
// The game id is deployment configuration: the "ads_game_id" setting (a 7-digit decimal text).
// Without the platform services (a bare test scene) the service does nothing.
#include <string>
#include <string_view>

#include "game/base/Singleton.h"

namespace Engine {
class AdvertisingAdapter;
}

class AdvertisementService : public Code::Game::Base::Singleton<AdvertisementService> {
public:
    const std::string& GameId() const { return _gameId; }
    bool StoppedMusic() const { return stoppedMusic; }

    // Initialises the platform with the game id unless it already is.
    void Initialize();

    void OnCreate() override;
    void OnUpdate() override;

    std::string_view TypeName() const override { return "AdvertisementService"; }
    void Describe(nlohmann::json& out) const override;

    // The scene's advertising platform, or nullptr.
    static Engine::AdvertisingAdapter* Platform(const Engine::Scene& scene);

private:
    std::string _gameId;
    bool _testMode = false; // the platform always runs live
    bool stoppedMusic = false;
};
