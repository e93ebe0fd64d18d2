#pragma once
// One tap zone's data asset: the rating a tap on that colour earns, the words the popup picks
// from, and the camera's follow damping along z for that kick (held for ZDampTime seconds, then
// eased away by the camera rig).
#include <string>
#include <vector>

#include "game/timedtap/ETapColor.h"
#include "game/timedtap/ETapTiming.h"

namespace Engine {
class Random;
}

namespace Code::Game::TimedTap {

class TimedTapModel {
public:
    ETapColor Color = ETapColor::RED;
    ETapTiming Timing = ETapTiming::BAD;
    std::vector<std::string> Words;
    float StartCameraZDamping = 0.0f;
    float ZDampTime = 0.0f;

    // A word drawn with the scene's random from [0, Words.size() - 1): the last word of a list
    // of two or more is never picked; a single word always is. Needs at least one word (the tap
    // controller does not use a model without words).
    std::string GetRandomLine() const;
    std::string GetRandomLine(Engine::Random& random) const;
};

} // namespace Code::Game::TimedTap
