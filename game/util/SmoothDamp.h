#pragma once
// One step of a critically damped approach of `current` towards `target` (the usual game
// smooth-damp): `smoothTime` is roughly the time to arrive, `velocity` is the running velocity
// (updated in place), no speed limit. Never overshoots the target. A smoothing time of 0 or less
// arrives in this step and leaves the velocity at 0, so the result is always finite.
namespace Code::Game::Util {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Code::Game::Util
