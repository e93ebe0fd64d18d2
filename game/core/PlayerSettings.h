#pragma once
// Switches and kick counters of the profile.
#include <cstdint>

namespace Code::Game {

class PlayerSettings {
public:
    bool MusicOn = true;
    bool SoundEffectsOn = true;
    bool HapticsOn = true;
    std::int32_t Shots = 0;                    // kicks since the last Score x2 offer
    std::int32_t ShotsTillNextDoubleScore = 2; // kicks after which the next offer is made

    bool operator==(const PlayerSettings&) const = default;
};

} // namespace Code::Game
