#pragma once
// A group of goals on a world segment. Placeholder: the world-streaming owner adds its goal list,
// its registration with the controller and DisableAllGoals.
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game {

class GoalsHolder : public Engine::Component {
public:
    std::string_view TypeName() const override { return "GoalsHolder"; }
};

} // namespace Code::Game
