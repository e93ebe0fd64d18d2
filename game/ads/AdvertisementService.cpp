/*
 * Starts the platform's advertising adapter and keeps background music silent while an advert is
 * on screen. Every use looks the adapter up again and copes with a scene that has none.
 */
#include "game/ads/AdvertisementService.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/GameController.h"
#include "game/core/AudioController.h"

Engine::AdvertisingAdapter* AdvertisementService::Platform(const Engine::Scene& scene)
{
    Engine::PlatformServices* services = scene.GetSystem<Engine::PlatformServices>();
    return services ? &services->Advertising() : nullptr;
}

void AdvertisementService::OnCreate()
{
    Singleton::OnCreate();
    // The game id must be read before Initialize, which passes it to the adapter.
    if (const Engine::PlatformServices* services = GetScene().GetSystem<Engine::PlatformServices>())
        _gameId = services->GetSettings().AdsGameId();
    Initialize();
}

void AdvertisementService::Initialize()
{
    Engine::AdvertisingAdapter* ads = Platform(GetScene());
    if (!ads) {
        Engine::Log::Warning("AdvertisementService: no advertising platform; the Score x2 offer cannot be taken");
        return;
    }
    // An adapter that is already running is left as it is.
    if (!ads->IsInitialized()) ads->Initialize(_gameId, _testMode);
}

void AdvertisementService::OnUpdate()
{
    const Engine::AdvertisingAdapter* ads = Platform(GetScene());
    if (!ads) return;
    const bool advertOnScreen = ads->IsShowingAdvert();
    // The flag makes each change act once: music stops on the first frame of an advert, not on
    // every one.
    if (advertOnScreen && !stoppedMusic) {
        if (Engine::AudioSource* music = Code::Game::AudioController::Instance().BGSource.Get()) music->Stop();
        stoppedMusic = true;
    } else if (!advertOnScreen && stoppedMusic) {
        // The music setting is read when the advert closes, so it decides whether music resumes;
        // the flag clears either way, ready for the next advert.
        const auto* controller = GetScene().FindObjectOfType<Code::Game::GameController>();
        if (controller && controller->PlayerData.Settings.MusicOn)
            Code::Game::AudioController::Instance().PlayBGMusic();
        stoppedMusic = false;
    }
}

void AdvertisementService::Describe(nlohmann::json& out) const
{
    out["GameId"] = _gameId;
    out["stoppedMusic"] = stoppedMusic;
}
