#include "engine/core/GameTime.h"

#include <algorithm>

namespace Engine {

void GameTime::BeginFrame(float unscaledDelta)
{
    unscaledDelta_ = std::clamp(unscaledDelta, 0.0f, kMaximumDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    accumulator_ += delta_;
    ++frameCount_;
}

bool GameTime::TakeFixedStep()
{
    // A little slack so that 50 frames of 0.02 s give exactly 50 steps despite rounding.
    constexpr double kSlack = 1e-7;
    if (accumulator_ + kSlack < kFixedDelta) {
        inFixedStep_ = false;
        return false;
    }
    accumulator_ -= kFixedDelta;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    fixedTime_ += kFixedDelta;
    inFixedStep_ = true;
    return true;
}

} // namespace Engine
