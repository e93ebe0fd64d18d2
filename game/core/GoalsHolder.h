#pragma once
// A group of goals on a world segment. First-frame hook: the Goal of every direct child is
// appended to `goals` (after any entries the scene assembly set), and the holder registers itself in
// GameController::GoalsHolders, where it stays for the rest of the game.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game {

class Goal;

class GoalsHolder : public Engine::Component {
public:
    // Set by the scene assembly (normally empty); filled before the first frame.
    std::vector<Engine::Handle<Goal>> goals;

    // Every goal of the holder becomes normal, in list order.
    void DisableAllGoals();

    void OnStart() override;

    std::string_view TypeName() const override { return "GoalsHolder"; }
    void Describe(nlohmann::json& out) const override;
};

} // namespace Code::Game
