/*
 * Moves a value one time step along a damped spring; the caller's velocity carries the motion
 * between calls, so each animated value needs its own.
 */
#include "game/util/SmoothDamp.h"

namespace Code::Game::Util {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The negated comparison also sends a NaN time down this path.
    if (!(smoothTime > 0.0f)) {
        velocity = 0.0f;
        return target;
    }
    // With no time passed, value and velocity both stay untouched.
    if (!(deltaTime > 0.0f)) return current;

    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    const bool wasBelow = target - current > 0.0f;
    if (wasBelow == (output > target)) { // passed the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace Code::Game::Util
