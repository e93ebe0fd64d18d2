#pragma once
// The football in the field scene. Placeholder: the ball-flight owner builds the flight, bounces,
// run end and rewards here.
#include <string_view>

#include "game/base/Singleton.h"

namespace Code::Game::Parabola {

class Ball : public Base::Singleton<Ball> {
public:
    // Back to the start position and state after a run (called by GameController::Reset).
    void Reset() {}

    std::string_view TypeName() const override { return "Ball"; }
};

} // namespace Code::Game::Parabola
