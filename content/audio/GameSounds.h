#pragma once
// The game's four sounds, made by our own synthesiser at start-up: the music loop, the kick, the
// bounce on the grass and the crowd's cheer. Give them to the audio controller's clip fields.
#include <filesystem>
#include <future>
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class GameSounds {
public:
    struct Clips {
        std::shared_ptr<const Engine::AudioClip> music;    // "BGMusic": a seamless stereo loop
        std::shared_ptr<const Engine::AudioClip> kick;     // "Kick"
        std::shared_ptr<const Engine::AudioClip> grassHit; // "GrassHit"
        std::shared_ptr<const Engine::AudioClip> cheer;    // "Cheer": stereo, about 3 s
    };

    // Renders the four clips side by side on worker threads (one after the other if threads
    // cannot be started). The same tuning always gives the same samples.
    static Clips Create(const GameSoundsTuning& tuning = {});
    // Create on a worker thread, so that the scene can be built meanwhile; get() the clips when
    // the audio controller is wired up.
    static std::future<Clips> StartCreating(GameSoundsTuning tuning);
    // Reads the tuning from the content folder (GameSoundsTuning::kFileName), then Create.
    static Clips Load(const std::filesystem::path& contentFolder);
};

} // namespace Content
