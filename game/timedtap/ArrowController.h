#pragma once
// The arrow that sweeps over the tap zones while the main menu is open.
//
// Frame tick (scaled game clock): while moving, x = Lerp(-0.65, 0.65, PingPong(t, 1)) with t the
// scene's scaled time since start, so it crosses in 1 s and comes back in the next. The phase comes
// from the clock: stopping and starting again never restarts the sweep.
// Trigger contact (physics step): a zone tagged "Red", "Yellow", "Orrange-Yellow" or "Orange"
// becomes CurrentOverlappingColor; other tags and leaving a zone change nothing. The arrow needs a
// collider on a kinematic body so its moves raise trigger contacts with the zones' triggers.
#include <string_view>

#include "engine/core/Component.h"
#include "game/timedtap/ETapColor.h"

namespace Code::Game::TimedTap {

class ArrowController : public Engine::Component {
public:
    static constexpr float kLeftX = -0.65f;
    static constexpr float kRightX = 0.65f;

    ETapColor CurrentOverlappingColor() const { return currentOverlappingColor_; }
    bool IsMoving() const { return shouldMove; }

    void StartMoving() { shouldMove = true; }
    void StopMoving() { shouldMove = false; }

    // The sweep's x at a time of the game clock.
    static float SweepX(double time);

    void OnUpdate() override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

    std::string_view TypeName() const override { return "ArrowController"; }
    void Describe(nlohmann::json& out) const override;

private:
    ETapColor currentOverlappingColor_ = ETapColor::RED;
    bool shouldMove = false;
};

} // namespace Code::Game::TimedTap
