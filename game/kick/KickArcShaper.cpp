/*
 * Shapes a kick's arc by placing its middle point between the first and end points and raising it
 * above the higher of the two.
 */
#include "game/kick/KickArcShaper.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"

namespace Code::Game::Parabola {

void KickArcShaper::Assign(Engine::SceneObject* first, Engine::SceneObject* middle, Engine::SceneObject* end)
{
    first_ = first;
    middle_ = middle;
    end_ = end;
}

void KickArcShaper::Shape()
{
    Engine::SceneObject* first = first_.Get();
    Engine::SceneObject* middle = middle_.Get();
    Engine::SceneObject* end = end_.Get();
    // If one of the points is gone, the middle stays where it was.
    if (!first || !middle || !end) return;
    const glm::vec3 a = first->GetTransform().LocalPosition();
    const glm::vec3 c = end->GetTransform().LocalPosition();
    // Measured on the ground plane, so a height difference between the ends doesn't raise the arc.
    const float span = glm::length(glm::vec2(c.x - a.x, c.z - a.z));
    glm::vec3 b = a + (c - a) * ApexAlong;
    b.y = std::max(a.y, c.y) + std::max(MinHeight, HeightRatio * span);
    middle->GetTransform().SetLocalPosition(b);
}

} // namespace Code::Game::Parabola
