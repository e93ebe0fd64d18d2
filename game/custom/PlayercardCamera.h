#pragma once
// Runs the camera that films the player cards' footballer only while a card can be seen: during a
// run neither card shows, and the picture need not be drawn.
//
// Late tick (stage 6b, before drawing): the camera is enabled while any of the cards is active
// and drawn with some alpha (its panel groups multiplied).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
}

namespace Code::Game::UI {

class Playercard;

class PlayercardCamera : public Engine::Component {
public:
    Engine::Handle<Engine::Camera> camera;
    std::vector<Engine::Handle<Playercard>> cards;

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "PlayercardCamera"; }
};

} // namespace Code::Game::UI
