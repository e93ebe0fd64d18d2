#pragma once
// The game's music and its three kinds of sound effect: the kick, the ball's contacts with the
// ground, and the crowd's cheer after a goal. Music starts only when the profile's MusicOn is set;
// effects play only while SoundEffectsOn is set (read at each call, so a switch applies to the
// next sound and never cuts one that is playing).
//
// Clips and sources are set up with the scene. BGSource plays the music, BounceEffectSource the
// kick and contact sounds (a new one cuts the one playing), CheerEffectSource the cheer. All calls
// come on the main thread.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/base/Singleton.h"

namespace Engine {
class AudioSource;
}

namespace Code::Game {

class PlayerSettings;

class AudioController : public Base::Singleton<AudioController> {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    Clip BGMusic;
    Clip GrassHit;
    Clip Kick;
    Clip Cheer;
    Engine::Handle<Engine::AudioSource> BGSource;
    Engine::Handle<Engine::AudioSource> BounceEffectSource;
    Engine::Handle<Engine::AudioSource> CheerEffectSource;

    // Called once by the controller's creation hook, after the profile is loaded: the music
    // starts if the profile allows it.
    void Initialize();
    // The music from its beginning; does not look at MusicOn (its callers do).
    void PlayBGMusic();
    void StopBGMusic();
    // `clip` from its beginning on the effect source when sound effects are on; else nothing.
    void PlayBounceEffect(const Clip& clip);
    void PlayCheerEffect(const Clip& clip);
    // Stops the cheer whatever the settings.
    void StopCheerEffect();

    std::string_view TypeName() const override { return "AudioController"; }
    void Describe(nlohmann::json& out) const override;

private:
    static void PlayOn(const Engine::Handle<Engine::AudioSource>& source, const Clip& clip);
    const PlayerSettings* Settings() const;
};

} // namespace Code::Game
