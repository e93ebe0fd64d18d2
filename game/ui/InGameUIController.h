#pragma once
// The in-game screen, shown while the ball is in play: the pause button and the live distance.
// The kick opens it (delay 0); the end of the run closes it (3 s after a goal, else at once).
//
// Pause (click on Settings), in order: the ball's velocity is kept in `vel`, the ball is marked
// paused, its body made kinematic without gravity, the flight along the path stops advancing, the
// settings overlay opens with its back-to-main button. Game time goes on; only the ball is frozen.
// The settings overlay resumes the run with `vel` when it closes.
//
// Frame tick (stage 4), while the screen is open or opening: the distance label follows the ball.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/base/BaseUIController.h"

namespace Engine::UI {
class Button;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class InGameUIController : public Base::BaseUIController {
public:
    Engine::Handle<Engine::UI::Button> Settings; // the pause button
    Engine::Handle<Engine::UI::TextLabel> distanceText;

    // The ball's velocity when the run was paused.
    glm::vec3 vel{0.0f};

    void OnUpdate() override;

    std::string_view TypeName() const override { return "InGameUIController"; }
    void Describe(nlohmann::json& out) const override;

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    void Pause();
};

} // namespace Code::Game::UI
