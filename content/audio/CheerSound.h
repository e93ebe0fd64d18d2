#pragma once
// The crowd's cheer after a goal: a stadium roar (bands of noise) swelling up in half a second,
// dozens of shouting fans (buzzy voices through vowel formants, each gliding up into its
// "wooo" or "yeah" with its own pitch, timing and place), scattered clapping and a whistle or
// two, all fading away over the last two seconds.
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class CheerSound {
public:
    static constexpr const char* kClipName = "Cheer";
    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Cheer& tuning);
};

} // namespace Content
