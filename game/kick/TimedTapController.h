#pragma once
// The sweeping arrow and the tap that rates the kick. Placeholder: the timed-tap owner builds it.
#include <string_view>

#include "game/base/Singleton.h"

namespace Code::Game::TimedTap {

class TimedTapController : public Base::Singleton<TimedTapController> {
public:
    // Ready for the next tap, arrow sweeping (called by GameController::Reset).
    void Reset() {}

    std::string_view TypeName() const override { return "TimedTapController"; }
};

} // namespace Code::Game::TimedTap
