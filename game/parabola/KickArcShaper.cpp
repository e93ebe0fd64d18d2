/*
 * Sets the middle point of the kick's path from its two ends and the rating of the tap: Timing
 * picks a height ratio, and Shape turns it into a rise.
 */
#include "game/parabola/KickArcShaper.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "game/timedtap/TimedTapController.h"

namespace Code::Game::Parabola {

void KickArcShaper::Assign(Engine::SceneObject* first, Engine::SceneObject* middle, Engine::SceneObject* end)
{
    first_ = first;
    middle_ = middle;
    end_ = end;
}

TimedTap::ETapTiming KickArcShaper::Timing() const
{
    if (const TimedTap::TimedTapController* tap = TimedTap::TimedTapController::Registered())
        if (const TimedTap::TimedTapModel* model = tap->CurrentTimedTapModel()) return model->Timing;
    // Used while no controller or tap model exists.
    return TimedTap::ETapTiming::WELLDONE;
}

void KickArcShaper::Shape()
{
    Engine::SceneObject* first = first_.Get();
    Engine::SceneObject* middle = middle_.Get();
    Engine::SceneObject* end = end_.Get();
    if (!first || !middle || !end) return;
    const glm::vec3 a = first->GetTransform().LocalPosition();
    const glm::vec3 c = end->GetTransform().LocalPosition();
    // Horizontal distance only; a height difference does not add to the rise.
    const float span = glm::length(glm::vec2(c.x - a.x, c.z - a.z));
    const int timing = std::clamp(static_cast<int>(Timing()), 0, 3);
    // A ratio of 0.25 over 40 units gives 10 before the limits. The inner max keeps the bounds in
    // order, as std::clamp requires.
    const float rise =
        std::clamp(HeightRatio[static_cast<std::size_t>(timing)] * span, MinHeight, std::max(MinHeight, MaxHeight));
    glm::vec3 b = a + (c - a) * ApexAlong;
    // Replaces the interpolated height, so the rise counts from the higher end.
    b.y = std::max(a.y, c.y) + rise;
    middle->GetTransform().SetLocalPosition(b);
}

} // namespace Code::Game::Parabola
