// The kick of the day's field on the streamed world: the day's goals and dunes stand in the
// places of the built ones, and its special goals are fixed instead of drawn.
#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"

namespace Code::Game {

namespace {

// "Goal 2" -> 2; -1 for any other name.
int GoalIndex(const std::string& name)
{
    constexpr std::string_view kPrefix = "Goal ";
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return -1;
    int index = -1;
    const char* end = name.data() + name.size();
    // The number must reach the end of the name, so "Goal 2b" gives -1. A minus sign is accepted
    // and "Goal -3" gives -3, so callers have to test for an index below zero and not for -1
    // alone.
    const auto [ptr, ec] = std::from_chars(name.data() + kPrefix.size(), end, index);
    return ec == std::errc() && ptr == end ? index : -1;
}

} // namespace

void GameController::ApplyDailyField(const Daily::DailyField* field)
{
    if (!field) {
        for (const MovedPiece& moved : movedPieces_)
            if (Engine::SceneObject* piece = moved.object.Get(); piece && !piece->IsDestroyed())
                MovePiece(*piece, moved.builtAt.x, moved.builtAt.z);
        movedPieces_.clear();
        dailyField_.reset();
        for (const Engine::Handle<GoalsHolder>& holder : GoalsHolders)
            if (GoalsHolder* h = holder.Get()) h->DisableAllGoals();
        return;
    }
    if (dailyField_) ApplyDailyField(nullptr);
    dailyField_ = *field;
    if (Engine::SceneObject* world = WorldHolder.Get())
        world->ForEachChild([this](Engine::SceneObject& segment) { ApplyDailyFieldTo(segment); });
    MarkDailySpecialGoals();
}

void GameController::MovePiece(Engine::SceneObject& piece, float x, float z)
{
    Engine::Transform& transform = piece.GetTransform();
    const glm::vec3 at = transform.LocalPosition();
    transform.SetLocalPosition({x, at.y, z});
    for (Engine::Collider* collider : piece.GetComponentsInChildren<Engine::Collider>(true)) collider->SyncTransform();
}

// Dunes are matched by their order, goals by the number in their name. With two dunes in the field
// and three on the segment, the third stays where it was built, as does a goal whose number has no
// entry.
void GameController::ApplyDailyFieldTo(Engine::SceneObject& segment)
{
    if (!dailyField_ || segment.IsDestroyed()) return;
    const Daily::DailyField& field = *dailyField_;
    std::size_t dune = 0;
    segment.ForEachChild([&](Engine::SceneObject& child) {
        if (child.Name() == "Dune" && dune < field.dunes.size()) {
            movedPieces_.push_back({&child, child.GetTransform().LocalPosition()});
            MovePiece(child, field.dunes[dune].x, field.dunes[dune].z);
            ++dune;
        } else if (child.Name() == "Goals") {
            child.ForEachChild([&](Engine::SceneObject& goalObject) {
                const int index = GoalIndex(goalObject.Name());
                if (index < 0 || index >= static_cast<int>(field.goals.size())) return;
                const Daily::DailyField::Goal& spot = field.goals[static_cast<std::size_t>(index)];
                movedPieces_.push_back({&goalObject, goalObject.GetTransform().LocalPosition()});
                MovePiece(goalObject, spot.x, spot.z);
                // Set here as well because the holder of a segment just streamed in registers only
                // in its OnStart, and MarkDailySpecialGoals reaches registered holders only.
                if (Goal* goal = goalObject.GetComponent<Goal>()) goal->SetHasSpecialCurrency(spot.special);
            });
        }
    });
}

void GameController::MarkDailySpecialGoals()
{
    if (!dailyField_) return;
    for (const Engine::Handle<GoalsHolder>& holder : GoalsHolders) {
        const GoalsHolder* h = holder.Get();
        if (!h) continue;
        for (const Engine::Handle<Goal>& handle : h->goals) {
            Goal* goal = handle.Get();
            if (!goal) continue;
            const int index = GoalIndex(goal->Object().Name());
            // A goal without an entry is made normal: with three entries, "Goal 3" is already past
            // the end.
            goal->SetHasSpecialCurrency(index >= 0 && index < static_cast<int>(dailyField_->goals.size()) &&
                                        dailyField_->goals[static_cast<std::size_t>(index)].special);
        }
    }
}

} // namespace Code::Game
