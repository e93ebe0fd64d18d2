#pragma once
// The whole game scene, headless, on a fresh data folder, the way the shell builds it (see
// WholeGame), for the loop's scenario tests: clicks on widgets by name through the real input and
// raycast path, keys and pad buttons, time in frames of 1/60 s, and what the null audio recorded.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/base/BaseUIController.h"
#include "game/core/GameController.h"
#include "game/core/ProfileStore.h"
#include "game/core/AudioController.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "tests/support/WholeGame.h"

namespace LoopTests {

using TestSupport::DataFolder;
using TestSupport::Ref;
using TestSupport::Shown;

class LoopGame : public TestSupport::WholeGame {
public:
    explicit LoopGame(int width = 540, int height = 960, std::uint64_t seed = 1) { Start(width, height, seed); }

    // Quits and starts again on the same data folder (what was saved is loaded).
    void Restart() { Start(); }

    Engine::AudioSystem& Audio() { return Ref(Scene().GetSystem<Engine::AudioSystem>()); }
    Code::Game::AudioController& AudioController()
    {
        return Ref(Scene().FindObjectOfType<Code::Game::AudioController>());
    }

    glm::vec4 Color(const std::string& name) { return Label(name).Color(); }

    // Plays of a clip on a source recorded by the null audio.
    int Plays(const std::string& source, const std::string& clip)
    {
        int n = 0;
        for (const Engine::AudioEvent& e : Audio().Events())
            if (e.kind == Engine::AudioEvent::Kind::Play && e.source == source && e.clip == clip) ++n;
        return n;
    }
    bool SourcePlaying(const std::string& name)
    {
        auto* source = Object(name).GetComponent<Engine::AudioSource>();
        return source && source->IsPlaying();
    }

    template <class T>
    static T& Need(T* pointer)
    {
        return Ref(pointer);
    }
};

} // namespace LoopTests
