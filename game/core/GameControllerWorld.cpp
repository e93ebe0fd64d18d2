// World streaming and the special goals of a kick.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"
#include "game/parabola/Ball.h"

namespace Code::Game {

namespace {

constexpr int kSpecialGoalsPerKick = 3;
// Compared with all colliders the search finds, whether they belong to a goal or not.
constexpr int kFewestCollidersForADraw = 4;

// Looks at direct children only; the first match in child order wins.
Engine::SceneObject* FirstChildTagged(Engine::SceneObject& parent, const std::string& tag)
{
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i).CompareTag(tag)) return &parent.Child(i);
    return nullptr;
}

} // namespace

// Streaming comes first, so a segment added in this frame is already the newest one when the
// release pass runs, and that pass leaves the newest alone.
void GameController::OnUpdate()
{
    StreamNextSegment();
    ReleaseAndRebuildSegments();
}

// Adds at most one segment per call, at the spawn point the newest segment brought along. Once the
// handle is empty, nothing here fills it again and the field ends.
void GameController::StreamNextSegment()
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

    // Copied now: the spawn point is destroyed below, while its place is still needed for the
    // record.
    const glm::vec3 at = spawnPoint->GetTransform().Position();
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& segment = scene.Instantiate(World, WorldHolder.Get());
    segment.GetTransform().SetPosition(at);
    segment.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    if (dailyField_) ApplyDailyFieldTo(segment);
    scene.Destroy(*spawnPoint);
    WorldSegmentSpawnPoint.Reset();

    Engine::SceneObject* next = FirstChildTagged(segment, "SpawnPoint");
    // The far end is where the next segment would begin; without a spawn point it falls back to
    // the segment's own z. The position is kept so that a released segment can be rebuilt in the
    // same place.
    streamed.push_back({at, next ? next->GetTransform().Position().z : at.z, &segment});
    if (next) {
        WorldSegmentSpawnPoint = next;
        if (Engine::SceneObject* endPoint = parabolaEndPoint.Get())
            SetGoalsNearEndPoint(endPoint->GetTransform().Position());
    }
}

// Takes the smaller z of ball and camera, so ground in front of a camera that trails the ball is
// not released too early. The camera is looked for once; if none is found then, the ball alone
// counts from there on.
float GameController::NearestViewZ()
{
    const float ballZ = Parabola::Ball::Instance().GetTransform().Position().z;
    if (!viewCameraSearched) {
        viewCameraSearched = true;
        viewCamera = GetScene().FindObjectOfType<Engine::CameraBrain>();
    }
    const Engine::CameraBrain* camera = viewCamera.Get();
    return camera ? std::min(ballZ, camera->Position().z) : ballZ;
}

void GameController::ReleaseAndRebuildSegments()
{
    if (streamed.empty()) return;
    if (holdersReleased) { // their objects went at the end of the last frame
        std::erase_if(GoalsHolders, [](const Engine::Handle<GoalsHolder>& h) { return !h.IsAlive(); });
        holdersReleased = false;
    }
    const float viewZ = NearestViewZ();
    if (!std::isfinite(viewZ)) return;
    const float aheadZ = Parabola::Ball::Instance().GetTransform().Position().z + kSegmentSpawnDistance;
    Engine::Scene& scene = GetScene();
    bool rebuilt = false;
    // The newest segment stays: it holds the spawn point of the next one.
    for (std::size_t i = 0; i + 1 < streamed.size(); ++i) {
        StreamedSegment& s = streamed[i];
        Engine::SceneObject* object = s.object.Get();
        if (object && !object->IsDestroyed() && s.farEndZ < viewZ - kSegmentReleaseBehind) {
            scene.Destroy(*object);
            s.object.Reset();
            holdersReleased = true;
        } else if (!object && s.farEndZ >= viewZ - kSegmentRebuildBehind && s.position.z <= aheadZ &&
                   !World.IsEmpty()) {
            Engine::SceneObject& segment = scene.Instantiate(World, WorldHolder.Get());
            segment.GetTransform().SetPosition(s.position);
            segment.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (Engine::SceneObject* spawn = FirstChildTagged(segment, "SpawnPoint")) scene.Destroy(*spawn);
            s.object = &segment;
            if (dailyField_) ApplyDailyFieldTo(segment);
            rebuilt = true;
        }
    }
    if (rebuilt)
        if (Engine::SceneObject* endPoint = parabolaEndPoint.Get())
            SetGoalsNearEndPoint(endPoint->GetTransform().Position());
}

std::size_t GameController::LiveStreamedSegments() const
{
    std::size_t live = 0;
    for (const StreamedSegment& s : streamed)
        if (s.object.IsAlive()) ++live;
    return live;
}

// Draws the special goals from those around a point kGoalSearchAhead beyond the centre. With only
// two goals in the list, both become special and the loop ends early. Marks from earlier draws are
// not taken back here.
void GameController::SetGoalsNearEndPoint(glm::vec3 centre)
{
    // The kick of the day's special goals are the day's, never drawn.
    if (dailyField_) {
        MarkDailySpecialGoals();
        return;
    }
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
        // Taken off the list so that the next draw cannot pick the same entry.
        goals.erase(std::find(goals.begin(), goals.end(), chosen));
    }
    goals.clear();
}

} // namespace Code::Game
