/*
 * Derives the arrow's x from the scene clock rather than adding steps, and keeps the last zone
 * colour entered for a tap to read. shouldMove gates only the movement in OnUpdate; trigger
 * contacts are handled either way.
 */
#include "game/timedtap/ArrowController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Code::Game::TimedTap {

namespace {

// Rises from 0 to length over the first `length` seconds and falls back over the next.
double PingPong(double t, double length)
{
    const double period = 2.0 * length;
    double phase = std::fmod(t, period);
    // fmod keeps the sign of t, so t = -0.25 gives -0.25, is lifted to 1.75 and folds to 0.25.
    if (phase < 0.0) phase += period;
    return phase <= length ? phase : period - phase;
}

} // namespace

float ArrowController::SweepX(double time)
{
    // At 1.3 s PingPong gives 0.7, so x = -0.65 + 1.3 * 0.7 = 0.26, on the way back.
    const double s = PingPong(time, 1.0);
    return static_cast<float>(kLeftX + (kRightX - kLeftX) * s);
}

void ArrowController::OnUpdate()
{
    if (!shouldMove) return;
    Engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.x = SweepX(GetScene().Time().Time());
    transform.SetPosition(position);
}

void ArrowController::OnTriggerEnter(const Engine::Contact& contact)
{
    const Engine::SceneObject* zone = contact.other.Get();
    if (!zone) return;
    // The zones' tags have to match these strings exactly, the spelling of the third one included.
    if (zone->CompareTag("Red"))
        currentOverlappingColor_ = ETapColor::RED;
    else if (zone->CompareTag("Yellow"))
        currentOverlappingColor_ = ETapColor::YELLOW;
    else if (zone->CompareTag("Orrange-Yellow"))
        currentOverlappingColor_ = ETapColor::ORANGEYELLOW;
    else if (zone->CompareTag("Orange"))
        currentOverlappingColor_ = ETapColor::ORANGE;
}

void ArrowController::Describe(nlohmann::json& out) const
{
    out["CurrentOverlappingColor"] = std::string(ToString(currentOverlappingColor_));
    out["shouldMove"] = shouldMove;
}

} // namespace Code::Game::TimedTap
