#pragma once
// A goal on the field. Placeholder: the world-streaming owner adds its special-currency state and
// particle effect.
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game {

class Goal : public Engine::Component {
public:
    std::string_view TypeName() const override { return "Goal"; }
};

} // namespace Code::Game
