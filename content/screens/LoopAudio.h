#pragma once
// The audio controller's set-up: three sources on children of its object ("BGSource" looping the
// music, "BounceEffectSource" for the kick and the ball's contacts,
// "CheerEffectSource" for the crowd) and the game's four synthesised clips. The clips are made
// once per process and shared by every scene built afterwards (the same tuning always gives the
// same samples). They are made on a worker thread while the rest of the scene is built: Build
// starts them and adds the sources, AttachClips (at the end of the scene's build, before any
// creation hook runs) waits for them and hands them to the controller.
#include <filesystem>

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
};

} // namespace Content
