#pragma once
// Runs the camera that films the player cards' footballer only while a card can be seen: during a
// run neither card shows, and the picture need not be drawn.
//
// The footballer's idle moves are filmed at kPicturesPerSecond, not at the frame rate: between
// two pictures the camera holds the last one, so a fast display does not redraw the card's whole
// footballer every frame. A card that comes into view is filmed in that frame.
//
// Late tick (stage 6b, before drawing, on the unscaled clock): the camera is enabled while any of
// the cards is active and drawn with some alpha (its panel groups multiplied), and holds its
// picture until the next one is due.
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
    static constexpr double kPicturesPerSecond = 30.0;

    Engine::Handle<Engine::Camera> camera;
    std::vector<Engine::Handle<Playercard>> cards;

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "PlayercardCamera"; }

private:
    double nextPictureAt_ = 0.0; // unscaled seconds
};

} // namespace Code::Game::UI
