#pragma once
// A bounce on the turf: a soft low thud, the dull press of the ball into the ground (noise whose
// brightness closes fast) and a brief rustle of grass blades.
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class GrassHitSound {
public:
    static constexpr const char* kClipName = "GrassHit";
    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::GrassHit& tuning);
};

} // namespace Content
