/*
 * Moves the object along the arc chain by turning accumulated frame time into a position. OnStart
 * builds the chain, and until that succeeds parabolaFly is null and the query methods fall back to
 * neutral results. FollowParabola rewinds animationTime, then OnUpdate rebuilds the arcs, advances
 * the time and writes the position on each tick until the time exceeds the duration.
 */
#include "game/parabola/ParabolaController.h"

#include <stdexcept>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/parabola/ParabolaFly.h"

namespace Code::Game::Parabola {

ParabolaController::Ray::Ray(glm::vec3 o, glm::vec3 d) : origin(o), direction(glm::vec3(0.0f))
{
    const float length = glm::length(d);
    if (length > 0.0f) direction = d / length;
}

// Defined here, where ParabolaFly is a complete type, because the unique_ptr member cannot delete
// a type that is only forward-declared.
ParabolaController::ParabolaController() = default;
ParabolaController::~ParabolaController() = default;

void ParabolaController::OnCreate() { StartSpeed = Speed; }

void ParabolaController::OnStart()
{
    Engine::SceneObject* root = ParabolaRoot.Get();
    if (!root) {
        Engine::Log::Error("ParabolaController on " + Object().Name() + " has no ParabolaRoot");
        return;
    }
    try {
        parabolaFly = std::make_unique<ParabolaFly>(*root);
    } catch (const std::invalid_argument& e) {
        // The exception leaves parabolaFly null, which the other methods test for, so the
        // component stays idle instead of failing.
        Engine::Log::Error(e.what());
        return;
    }
    if (Autostart) {
        parabolaFly->RefreshTransforms(Speed);
        FollowParabola();
    }
}

void ParabolaController::OnUpdate()
{
    if (!Animation || !parabolaFly) return;
    if (animationTime < parabolaFly->GetDuration()) {
        parabolaFly->RefreshTransforms(Speed);
        // The last step can overshoot, as the arcs are not clamped: with a duration of 2.0, time
        // 1.99 and a delta of 0.02 place the object at 2.01, slightly past the end, and the next
        // tick stops.
        animationTime += GetScene().Time().Delta();
        GetTransform().SetPosition(parabolaFly->GetPositionAtTime(animationTime));
    } else if (animationTime > parabolaFly->GetDuration()) {
        animationTime = std::numeric_limits<float>::max();
        Animation = false;
    }
}

void ParabolaController::FollowParabola()
{
    if (!parabolaFly) return;
    parabolaFly->RefreshTransforms(Speed);
    animationTime = 0.0f;
    if (Engine::SceneObject* target = Target.Get(); target && !parabolaFly->Points.empty())
        if (Engine::SceneObject* first = parabolaFly->Points.front().Get())
            target->GetTransform().SetPosition(first->GetTransform().Position());
    Animation = true;
}

void ParabolaController::StopFollowParabola() { Animation = false; }

void ParabolaController::StopFollow() { animationTime = std::numeric_limits<float>::max(); }

void ParabolaController::RefreshTransforms(float speed)
{
    if (parabolaFly) parabolaFly->RefreshTransforms(speed);
}

glm::vec3 ParabolaController::GetPositionAtTime(float time) const
{
    return parabolaFly ? parabolaFly->GetPositionAtTime(time) : GetTransform().Position();
}

float ParabolaController::GetDuration() const { return parabolaFly ? parabolaFly->GetDuration() : 0.0f; }

std::vector<Engine::Handle<Engine::SceneObject>> ParabolaController::getPoints() const
{
    return parabolaFly ? parabolaFly->Points : std::vector<Engine::Handle<Engine::SceneObject>>{};
}

glm::vec3 ParabolaController::ClosestPointInLine(const Ray& ray, glm::vec3 point)
{
    // The direction has unit length, so the dot product is the distance along the ray: origin
    // (0,0,0), direction (1,0,0) and point (3,4,0) give (3,0,0). A zero direction gives the
    // origin.
    return ray.origin + ray.direction * glm::dot(point - ray.origin, ray.direction);
}

float ParabolaController::DistanceToLine(const Ray& ray, glm::vec3 point)
{
    return glm::length(glm::cross(ray.direction, point - ray.origin));
}

void ParabolaController::Describe(nlohmann::json& out) const
{
    out["Speed"] = Speed;
    out["Animation"] = Animation;
    out["Duration"] = GetDuration();
    // The time test is needed because Animation starts out true while the time is still the
    // largest float.
    out["Following"] = Animation && parabolaFly && animationTime <= parabolaFly->GetDuration();
}

} // namespace Code::Game::Parabola
