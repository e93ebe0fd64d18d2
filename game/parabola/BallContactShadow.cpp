/*
 * Each late tick casts a ray down from the ball, puts the disc just above the ground found, and
 * sets its size and opacity from the ball's height.
 */
#include "game/parabola/BallContactShadow.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"

namespace Code::Game::Parabola {

namespace {
constexpr float kRayStartBelowCentre = 0.35f; // below the ball's own collider
constexpr float kRayLength = 80.0f;
constexpr float kLift = 0.03f; // above the grass, under nothing else
} // namespace

void BallContactShadow::Assign(Engine::Handle<Engine::SceneObject> ball, std::shared_ptr<Engine::Material> material,
                               Look look)
{
    ball_ = ball;
    material_ = std::move(material);
    look_ = look;
}

// Returns height 0 when there is no physics system or the ray hits nothing within its length.
float BallContactShadow::GroundUnder(glm::vec3 at) const
{
    Engine::PhysicsWorld* physics = GetScene().GetSystem<Engine::PhysicsWorld>();
    Engine::RaycastHit hit;
    if (physics &&
        physics->Raycast(at - glm::vec3(0.0f, kRayStartBelowCentre, 0.0f), {0.0f, -1.0f, 0.0f}, kRayLength, hit))
        return hit.point.y;
    return 0.0f;
}

void BallContactShadow::OnLateUpdate()
{
    const Engine::SceneObject* ball = ball_.Get();
    if (!ball || !material_) return;
    const glm::vec3 at = ball->GetTransform().Position();
    const float ground = GroundUnder(at);
    // A ball centre below the found ground counts as height 0.
    const float height = std::max(0.0f, at.y - ground);
    const float closeness = 1.0f - std::clamp(height / look_.fadeHeight, 0.0f, 1.0f);
    // Squaring makes the disc fade faster than it shrinks. With the default look at height 15,
    // closeness is 0.5, alpha 0.1375 and size about 0.70.
    alpha_ = look_.alpha * closeness * closeness;
    // Writes to the shared material, so anything else drawn with it fades too.
    material_->baseColor.a = alpha_;
    Engine::Transform& t = GetTransform();
    t.SetPosition({at.x, ground + kLift, at.z});
    const float size = look_.size * (0.55f + 0.45f * closeness);
    t.SetLocalScale({size, 1.0f, size});
}

void BallContactShadow::Describe(nlohmann::json& out) const { out["alpha"] = alpha_; }

} // namespace Code::Game::Parabola
