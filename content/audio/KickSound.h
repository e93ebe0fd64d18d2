#pragma once
// The kick: a boot on a football. A low thump sweeping down, the tick of first contact, the
// ball's shell ringing for a moment and a puff of leather-and-air noise.
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class KickSound {
public:
    static constexpr const char* kClipName = "Kick";
    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Kick& tuning);
};

} // namespace Content
