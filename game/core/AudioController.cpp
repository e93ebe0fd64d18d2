/*
 * Plays music and effects through three sources, with PlayOn as the one way a clip is started. The
 * effect methods and Initialize ask Settings for the live profile first; the stop methods act on
 * their source alone.
 */
#include "game/core/AudioController.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "game/core/GameController.h"

namespace Code::Game {

void AudioController::Initialize()
{
    // No controller in the scene means no settings, and the music then stays off.
    if (const PlayerSettings* settings = Settings(); settings && settings->MusicOn) PlayBGMusic();
}

void AudioController::PlayBGMusic() { PlayOn(BGSource, BGMusic); }

void AudioController::StopBGMusic()
{
    if (Engine::AudioSource* source = BGSource.Get()) source->Stop();
}

void AudioController::PlayBounceEffect(const Clip& clip)
{
    if (const PlayerSettings* settings = Settings(); settings && settings->SoundEffectsOn)
        PlayOn(BounceEffectSource, clip);
}

void AudioController::PlayCheerEffect(const Clip& clip)
{
    if (const PlayerSettings* settings = Settings(); settings && settings->SoundEffectsOn)
        PlayOn(CheerEffectSource, clip);
}

void AudioController::StopCheerEffect()
{
    if (Engine::AudioSource* source = CheerEffectSource.Get()) source->Stop();
}

// The clip is set before Play so that the new sound is the one started; a handle that yields null
// makes the call do nothing.
void AudioController::PlayOn(const Engine::Handle<Engine::AudioSource>& source, const Clip& clip)
{
    Engine::AudioSource* target = source.Get();
    if (!target) return;
    target->SetClip(clip);
    target->Play();
}

const PlayerSettings* AudioController::Settings() const
{
    const GameController* controller = GameController::Registered();
    // The controller's creation hook does not register it, so a call made from there finds it only
    // by this search.
    if (!controller) controller = GetScene().FindObjectOfType<GameController>();
    return controller ? &controller->PlayerData.Settings : nullptr;
}

void AudioController::Describe(nlohmann::json& out) const
{
    auto playing = [](const Engine::Handle<Engine::AudioSource>& s) { return s.Get() && s.Get()->IsPlaying(); };
    out["musicPlaying"] = playing(BGSource);
    out["effectPlaying"] = playing(BounceEffectSource);
    out["cheerPlaying"] = playing(CheerEffectSource);
}

} // namespace Code::Game
