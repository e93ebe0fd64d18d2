#pragma once
// The audio controller's set-up: three sources on children of its object ("BGSource" looping the
// music, "BounceEffectSource" for the kick and the ball's contacts,
// "CheerEffectSource" for the crowd) and the game's four synthesised clips. The clips are made
// once per process and shared by every scene built afterwards (the same tuning always gives the
// same samples). They are made on a worker thread while the rest of the scene is built: Build
// starts them and adds the sources, AttachClips (at the end of the scene's build, before any
// creation hook runs) hands them to the controller. Headless, it waits for them, so runs repeat;
// in a window the first frames do not wait: the controller gets silent stand-ins, and the clips
// replace them in the first frame tick after they are made (the music then starts on its own clip
// if its stand-in was sounding, that is if the music is on).
#include <filesystem>
#include <future>

#include "content/audio/GameSounds.h"

namespace Engine {
class Scene;
}

namespace Code::Game {
class AudioController;
}

namespace Content {

struct LoopTuning;

class LoopAudio {
public:
    static void Build(Engine::Scene& scene, Code::Game::AudioController& audio,
                      const std::filesystem::path& contentFolder, const LoopTuning& tuning);
    // Starts making the clips now, if nothing has yet (Build does too).
    static void StartMaking(const std::filesystem::path& contentFolder);
    static void AttachClips(Engine::Scene& scene, Code::Game::AudioController& audio,
                            const std::filesystem::path& contentFolder);
    // The same with the clips given: waits for them when `wait`, else hands stand-ins now and the
    // clips in the first frame tick after they are ready.
    static void AttachClips(Engine::Scene& scene, Code::Game::AudioController& audio,
                            std::shared_future<GameSounds::Clips> clips, bool wait);
};

} // namespace Content
