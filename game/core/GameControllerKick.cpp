// The end of the kick's arc, placed by the tap's rating and the player's power level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameController.h"
#include "game/timedtap/ETapTiming.h"
#include "game/parabola/ParabolaController.h"

namespace Code::Game {

namespace {

// Indexed by the timing's number, so the order has to follow ETapTiming.
constexpr float kTimingFactors[] = {1.8f, 1.5f, 1.25f, 1.1f}; // PERFECT, WELLDONE, OKAY, BAD

} // namespace

void GameController::SetParabolaEndPoint(TimedTap::ETapTiming timing)
{
    // Done before the checks below, so the speed is set even when the end point cannot be placed.
    if (Parabola::ParabolaController* flight = BallParabolaController.Get()) flight->Speed = startBallSpeed;

    const int index = static_cast<int>(timing);
    if (index < 0 || index > 3) {
        Engine::Log::Error("SetParabolaEndPoint: timing " + std::to_string(index) + " is out of range");
        return;
    }
    const float factor = kTimingFactors[index];

    Engine::SceneObject* endPoint = parabolaEndPoint.Get();
    if (!endPoint) {
        Engine::Log::Error("SetParabolaEndPoint: the parabola end point is not set");
        return;
    }
    // Counted from the start z and not from the point's present place, so repeated kicks do not
    // add up. Power level 3 with PERFECT gives 1.8 * 30 = 54 beyond the start, with BAD 33.
    const float z = parabolaStartEndPointZ + factor * static_cast<float>(10 * KickPowerLevel());
    Engine::Transform& transform = endPoint->GetTransform();
    glm::vec3 position = transform.Position();
    position.z = z;
    transform.SetPosition(position);

    SetGoalsNearEndPoint(transform.Position());
}

} // namespace Code::Game
