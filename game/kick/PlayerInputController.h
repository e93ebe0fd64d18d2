#pragma once
// Steering of the kicked ball. Placeholder: the steering owner builds it.
#include <string_view>

#include "game/base/Singleton.h"

namespace Code::Game {

class PlayerInputController : public Base::Singleton<PlayerInputController> {
public:
    // No steering target, default smoothing (called by GameController::Reset).
    void Reset() {}

    std::string_view TypeName() const override { return "PlayerInputController"; }
};

} // namespace Code::Game
