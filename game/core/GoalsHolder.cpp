/*
 * Collects the goals among an object's children on the first frame and then registers with the
 * GameController, which from there on reaches the goals through the holder. Goals are kept as
 * handles, so entries whose goal has gone are skipped.
 */
#include "game/core/GoalsHolder.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"

namespace Code::Game {

void GoalsHolder::DisableAllGoals()
{
    for (const Engine::Handle<Goal>& goal : goals)
        if (Goal* g = goal.Get()) g->SetHasSpecialCurrency(false);
}

void GoalsHolder::OnStart()
{
    Object().ForEachChild([this](Engine::SceneObject& child) {
        if (Goal* goal = child.GetComponent<Goal>())
            goals.emplace_back(goal);
        else
            Engine::Log::Warning("GoalsHolder \"" + Object().Name() + "\": child \"" + child.Name() + "\" has no Goal");
    });
    GameController::Instance().GoalsHolders.emplace_back(this);
}

void GoalsHolder::Describe(nlohmann::json& out) const
{
    int special = 0;
    for (const Engine::Handle<Goal>& goal : goals)
        if (Goal* g = goal.Get(); g && g->HasSpecialCurrecny()) ++special;
    // Counts the entries, gone goals included, while the special count covers only goals still
    // there.
    out["goals"] = goals.size();
    out["special"] = special;
}

} // namespace Code::Game
