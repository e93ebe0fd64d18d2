// World streaming and the special goals of a kick.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"
#include "game/kick/Ball.h"

namespace Code::Game {

namespace {

constexpr int kSpecialGoalsPerKick = 3;
constexpr int kFewestCollidersForADraw = 4;

Engine::SceneObject* FirstChildTagged(Engine::SceneObject& parent, const std::string& tag)
{
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i).CompareTag(tag)) return &parent.Child(i);
    return nullptr;
}

} // namespace

void GameController::OnUpdate()
{
    Engine::SceneObject* spawnPoint = WorldSegmentSpawnPoint.Get();
    if (!spawnPoint || spawnPoint->IsDestroyed()) return;

    const float ballZ = Parabola::Ball::Instance().GetTransform().Position().z;
    const float distance = spawnPoint->GetTransform().Position().z - ballZ;
    if (!(distance <= kSegmentSpawnDistance)) return; // also when it is not a number

    if (World.IsEmpty()) {
        Engine::Log::Error("GameController: no world segment template; the field stops here");
        WorldSegmentSpawnPoint.Reset();
        return;
    }

    const glm::vec3 at = spawnPoint->GetTransform().Position();
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& segment = scene.Instantiate(World, WorldHolder.Get());
    segment.GetTransform().SetPosition(at);
    segment.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    scene.Destroy(*spawnPoint);
    WorldSegmentSpawnPoint.Reset();

    if (Engine::SceneObject* next = FirstChildTagged(segment, "SpawnPoint")) {
        WorldSegmentSpawnPoint = next;
        if (Engine::SceneObject* endPoint = parabolaEndPoint.Get())
            SetGoalsNearEndPoint(endPoint->GetTransform().Position());
    }
}

void GameController::SetGoalsNearEndPoint(glm::vec3 centre)
{
    Engine::PhysicsWorld* physics = GetScene().GetSystem<Engine::PhysicsWorld>();
    if (!physics) {
        Engine::Log::Warning("GameController: no physics world; no goals can be searched");
        return;
    }

    // Reused: the search runs at every tap and every new segment.
    static std::vector<Engine::Collider*> found;
    found.clear();
    physics->OverlapSphere({centre.x, centre.y, centre.z + kGoalSearchAhead}, kGoalSearchRadius, found);

    for (Engine::Collider* collider : found)
        if (Goal* goal = collider->Object().GetComponent<Goal>()) goals.emplace_back(goal);

    if (found.size() < static_cast<std::size_t>(kFewestCollidersForADraw)) return;

    // Goals of a segment live as long as the game; a handle that has gone is left out all the same.
    std::erase_if(goals, [](const Engine::Handle<Goal>& g) { return !g.IsAlive(); });
    Engine::Random& random = GetScene().GetRandom();
    for (int draw = 0; draw < kSpecialGoalsPerKick && !goals.empty(); ++draw) {
        const int index = random.Range(0, static_cast<int>(goals.size()));
        Goal* chosen = goals[static_cast<std::size_t>(index)].Get();
        chosen->SetHasSpecialCurrency(true);
        goals.erase(std::find(goals.begin(), goals.end(), chosen));
    }
    goals.clear();
}

} // namespace Code::Game
