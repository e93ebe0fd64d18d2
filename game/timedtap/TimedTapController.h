#pragma once
// The start of every run: the tap rates the kick by the colour under the arrow and starts the kick.
//
// PerformTap (the main menu's tap button), at once: the special goals of the last kick are
// cleared, the arrow stops, the main menu closes, the model of the colour under the arrow places
// the end point (GameController::SetParabolaEndPoint) and shows its word, and the kick routine
// starts: camera damping set, steering target = the parabola root, BallIsKicked. 2 s later the
// footballer's "Kick" trigger; 0.4 s after that the kick sound, a haptic pulse, the ball's
// flight, steering on and the in-game screen opening. Waits are scaled time; nothing cancels the
// routine. A tap while a kick runs is ignored. A colour without a model, or a model without
// words, is a data fault: it is logged and the tap is ignored (the menu stays and the arrow
// keeps sweeping).
//
// First-frame hook and Reset (GameController::Reset): ready again, arrow sweeping.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"
#include "game/timedtap/ETapColor.h"
#include "game/timedtap/TimedTapModel.h"

namespace Code::Game::Character {
class CharacterAnimator;
}

namespace Code::Game::TimedTap {

class ArrowController;

class TimedTapController : public Base::Singleton<TimedTapController> {
public:
    static constexpr float kKickAnimationDelay = 2.0f;
    static constexpr float kBallLeavesAfterAnimation = 0.4f;

    // True from the start of the kick until Reset; blocks further taps.
    bool BallIsKicked = false;

    // Set by the scene assembly.
    void AddTimedTapModel(std::shared_ptr<const TimedTapModel> model) { timedTapModels.push_back(std::move(model)); }
    void AssignArrow(ArrowController* arrowController);
    void AssignCharacterAnimator(Character::CharacterAnimator* animator);

    void PerformTap();
    void Reset();

    const TimedTapModel* CurrentTimedTapModel() const { return currentTimedTapModel.get(); }
    ETapColor CurrentTappedColor() const { return currentTappedColor; }
    const std::vector<std::shared_ptr<const TimedTapModel>>& TimedTapModels() const { return timedTapModels; }

    void OnStart() override;
    std::string_view TypeName() const override { return "TimedTapController"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::Routine KickBall();
    const std::shared_ptr<const TimedTapModel>* ModelFor(ETapColor color) const;

    std::vector<std::shared_ptr<const TimedTapModel>> timedTapModels;
    Engine::Handle<ArrowController> arrow;
    std::shared_ptr<const TimedTapModel> currentTimedTapModel;
    ETapColor currentTappedColor = ETapColor::RED;
    bool tapped = false;
    Engine::Handle<Character::CharacterAnimator> characterAnimator;
};

} // namespace Code::Game::TimedTap
